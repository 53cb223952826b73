#include <algorithm>
#include <cmath>

#include <corvana/class_builder.h>
#include <corvana/coded_arrays.h>
#include <corvana/errors.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "array/contents.h"

namespace corvana {
namespace {

struct CodedContents final : Contents {
    static constexpr std::string_view description = "a datetime, duration or categorical array";

    CodedContents(Coding givenCoding, Value givenCodes, std::vector<std::string> givenCategories)
        : coding(givenCoding), codes(std::move(givenCodes)), categories(std::move(givenCategories)) {}

    Contents* clone() const override { return new CodedContents(*this); }

    bool equals(const Contents& other, bool nanEqualsNan) const override {
        const auto& coded = static_cast<const CodedContents&>(other);
        return coding == coded.coding && categories == coded.categories &&
               mxAreMatricesEqualNanOptional(codes, coded.codes, nanEqualsNan);
    }

    std::string_view className() const override {
        constexpr std::string_view names[] = {"", "datetime", "duration", "categorical"};
        return names[static_cast<std::size_t>(coding)];
    }

    const Method* findMethod(zobj::COSInternedBase name) const override {
        return zobj::classNamed(className())->findMethod(name);
    }

    Coding coding;
    Value codes;  ///< A column, since reshaping the array does not reach its contents.
    std::vector<std::string> categories;
};

Value makeCoded(Coding coding, const mxArray* numbers, std::vector<std::string> categories = {}) {
    if (mxIsComplex(numbers)) failWrongClass(numbers, "real numbers");
    Value codes = reshaped(mxMustBeFullDouble(numbers), {mxGetNumberOfElements(numbers), 1});
    return makeArray(mxClassID::opaque, mxGetDimensions(numbers),
                     new CodedContents(coding, std::move(codes), std::move(categories)));
}

void categoricalToString(const Call& call) {
    const auto& contents = contentsOf<CodedContents>(call[0]);
    if (contents.coding != Coding::categorical) failWrongClass(call[0], "a categorical array");
    std::vector<Talvenor::String::Element> texts;
    for (const double code : mxElements<double>(contents.codes)) {
        auto& text = texts.emplace_back();
        if (!std::isnan(code))
            text = fl::i18n::to_ustring(contents.categories[static_cast<std::size_t>(code) - 1]);
    }
    call.give(Talvenor::String::createStringArray(mxGetDimensions(call[0]), std::move(texts)));
}

const Module codedClasses([] {
    zobj::defineClass("datetime").abstract();
    zobj::defineClass("duration").abstract();
    zobj::defineClass("categorical").abstract().method("string", categoricalToString);
});

}  // namespace

Coding codingOf(const mxArray* array) {
    const auto* contents = contentsIf<CodedContents>(array);
    return contents ? contents->coding : Coding::none;
}

Value datetimes(const mxArray* days) { return makeCoded(Coding::datetime, days); }
Value durations(const mxArray* seconds) { return makeCoded(Coding::duration, seconds); }

Value categorical(const mxArray* codes, std::vector<std::string> categories) {
    const auto count = static_cast<double>(categories.size());
    Value array = makeCoded(Coding::categorical, codes, std::move(categories));
    for (const double code : mxElements<double>(contentsOf<CodedContents>(array).codes)) {
        if (!std::isnan(code) && (code < 1 || code > count || code != std::floor(code)))
            fail("CORVANA:categorical:InvalidCode", "Each code must be NaN or the position of a category.");
    }
    return array;
}

Value categorical(ListView<std::string_view> texts) {
    std::vector<std::string> categories;
    std::vector<double> codes;
    for (const std::string_view text : texts) {
        const auto position = std::ranges::find(categories, text) - categories.begin();
        if (position == std::ssize(categories)) categories.emplace_back(text);
        codes.push_back(static_cast<double>(position + 1));
    }
    return categorical(row(codes), std::move(categories));
}

Value codesOf(const mxArray* array) {
    return reshaped(contentsOf<CodedContents>(array).codes, mxGetDimensions(array));
}

std::span<const std::string> categoriesOf(const mxArray* array) {
    return contentsOf<CodedContents>(array).categories;
}

}  // namespace corvana
