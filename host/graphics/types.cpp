/*
 * Defines the types that check and normalise the values of graphics properties. A parser receives
 * the raw array and returns either the canonical value or nothing, which rejects it. Colours and
 * vectors first pass through realRow, so the range tests see a plain row of doubles; object types
 * turn objects or numeric handles into live graphics objects. The functions at the end give other
 * code on/off values, package descriptions and a replaceable test function that is kept in the
 * machine's state.
 */
#include "graphics/types.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <corvana/datatypes.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "graphics/graphics_object.h"
#include "interpreter/machine_state.h"
#include "zobj/objects.h"

using namespace zobj;

namespace corvana {
namespace {

using Rgb = std::array<double, 3>;

struct NamedColor {
    std::string_view letter;
    std::string_view name;
    Rgb rgb;
};

// The letter is stored and not taken from the name, because black is "k" while "b" means blue.
constexpr NamedColor namedColors[] = {
    {"r", "red", {1, 0, 0}},   {"g", "green", {0, 1, 0}},   {"b", "blue", {0, 0, 1}},
    {"c", "cyan", {0, 1, 1}},  {"m", "magenta", {1, 0, 1}}, {"y", "yellow", {1, 1, 0}},
    {"k", "black", {0, 0, 0}}, {"w", "white", {1, 1, 1}},
};

/// The colour with that letter or name, in any case.
std::optional<Rgb> colorNamed(std::string_view name) {
    for (const NamedColor& color : namedColors) {
        if (utStrmatchi(name, color.letter) || utStrmatchi(name, color.name)) return color.rgb;
    }
    return std::nullopt;
}

// Puts the prefix before the first text as well, so the result can follow a fixed phrase: "A" and
// "B" with the prefix ", or a live " give ", or a live A, or a live B". An empty list gives an
// empty string.
std::string joined(ListView<std::string_view> texts, std::string_view before, std::string_view after = "") {
    std::string list;
    for (const std::string_view text : texts) list += concat(before, text, after);
    return list;
}

/// A real numeric vector of that length as a row of doubles.
Value realRow(const mxArray* array, std::size_t count) {
    if (!mxIsNumeric(array) || mxIsComplex(array) || !mxIsVector(array) ||
        mxGetNumberOfElements(array) != count) {
        return {};
    }
    // A row of plain doubles is passed on as it is. A column or another numeric class is rebuilt
    // as a row, so callers can read the elements as doubles.
    return mxIsPlainDouble(array) && mxGetM(array) == 1 ? Value(array) : row(toNumbers(array));
}

Parsed parseColor(const mxArray* array) {
    // Text is settled here: an unknown name is rejected without trying to read it as numbers.
    if (Talvenor::String::isNonMissingScalarText(array)) {
        const std::optional<Rgb> rgb = colorNamed(matrix::get_string(array));
        return rgb ? Parsed(COSValue(row(*rgb))) : std::nullopt;
    }
    // A pixel taken from a truecolor image has the size 1 by 1 by 3, which is no vector, so it is
    // reshaped to a row first.
    const bool isOnePixel = std::ranges::equal(mxGetDimensions(array), std::array{1U, 1U, 3U});
    Value rgb = isOnePixel ? realRow(reshaped(array, {1, 3}), 3) : realRow(array, 3);
    // The null test must come before the elements are read. NaN fails isFraction, and whole
    // numbers are not scaled, so [255 0 0] is rejected.
    return rgb && std::ranges::all_of(mxElements<double>(rgb), isFraction) ? Parsed(COSValue(std::move(rgb)))
                                                                           : std::nullopt;
}

bool isCallable(const mxArray* array) {
    // The null test covers an unset cell, which callback may pass in. Text counts only as a single
    // row of characters.
    return array && (mxGetClassID(array) == mxClassID::function || (mxIsChar(array) && mxGetM(array) == 1));
}

class HandleConversion final : public COSTypeConversion {
    COSValue forward(const mxArray* array, const COSPropInfo*) const override {
        GraphicsObject* object = objectNamedBy(array);
        return object ? COSValue(COSInterfacePtr(object)) : COSValue();
    }
    COSInterface* objectFor(double handle) const override { return objectWithHandle(handle); }
};

const Module handleConversion([] {
    // The parser below keeps a reference to this conversion, so it has to outlive the type; a
    // process-wide instance does.
    const COSTypeConversion& conversion = processWide<HandleConversion>();
    const COSDataTypePtr reference = types::define(
        "corvana.graphics.datatype.COSInterface", "a graphics object",
        [&conversion](const mxArray* array) { return conversion.forward(array); },
        COSDataType::Kind::reference);
    defineConversion("double"_name, reference->getID(), conversion);
});

}  // namespace

// The alias holds no value of its own: reads and writes go on to the property. The flags transient
// and noDefault are added whatever the caller passes, which keeps the alias out of saved data.
void addAlias(ClassBuilder& builder, std::string_view alias, COSInternedBase property, COSDataTypePtr type,
              const Value& factoryDefault, PropertyFlags flags) {
    builder.property(alias, type, factoryDefault, flags | transient | noDefault)
        .getter([property](COSInterface& self) { return self.get(property); })
        .setter([property](COSInterface& self, const COSValue& value) { self.set(property, value); });
}

COSDataTypePtr types::objectOf(ListView<std::string_view> classNames) {
    std::vector<COSInternedBase> accepted;
    // The names are interned once and then copied into the parser, which therefore does not depend
    // on the caller's list after this function returns.
    for (const std::string_view name : classNames) accepted.push_back(internal::makeInterned(name));
    const auto parser = [accepted](const mxArray* array) -> Parsed {
        if (mxIsEmpty(array)) return objectOrEmpty({});
        GraphicsObject* object = objectNamedBy(array);
        if (!object ||
            std::ranges::none_of(accepted, [&](COSInternedBase name) { return object->isA(name); })) {
            return std::nullopt;
        }
        // An object array is kept as given, while a numeric handle is replaced by the object that
        // it names.
        return omIsZOBJ(array) ? COSValue(array) : objectOrEmpty(object);
    };
    // The class names are part of the type's name, so types for different class lists have
    // different names.
    return define(concat("corvana.graphics.datatype.HandleOrEmpty", joined(classNames, " ")),
                  concat("empty", joined(classNames, ", or a live ")), parser, COSDataType::Kind::container);
}

COSValue types::objectOrEmpty(const COSInterfacePtr& object) {
    // Having no object is expressed as an empty graphics column, so the value stays an object
    // array either way.
    return COSValue(object ? omCreateZOBJScalar(object) : graphicsColumn({}));
}

COSDataTypePtr types::objectList() {
    const auto parser = [](const mxArray* array) -> Parsed {
        // Numeric input must be plain double, since the loop reads it as doubles. An empty array
        // of whatever class passes and becomes an empty column.
        if (!mxIsEmpty(array) && !mxIsPlainDouble(array) && !omIsZOBJ(array)) return std::nullopt;
        std::vector<COSInterfacePtr> objects;
        for (std::size_t k = 0; k < mxGetNumberOfElements(array); ++k) {
            GraphicsObject* object = omIsZOBJ(array) ? asGraphics(omGetArrayElement(array, k))
                                                     : objectWithHandle(mxElements<double>(array)[k]);
            // One missing or deleted object rejects the whole list, so positions in the result
            // match those in the input. Duplicates are kept.
            if (!object || object->isDeleted()) return std::nullopt;
            objects.emplace_back(object);
        }
        return COSValue(graphicsColumn(objects));
    };
    return define("corvana.graphics.Graphics vector", "live graphics objects", parser,
                  COSDataType::Kind::container);
}

COSDataTypePtr types::callback() {
    const auto parser = [](const mxArray* array) -> Parsed {
        if (mxIsEmpty(array) || Talvenor::String::isScalarText(array)) return text()->parse(array);
        // For a cell array only the first element is tested; the elements after it are accepted
        // unchecked.
        return isCallable(mxIsCell(array) ? mxGetCell(array, 0) : array) ? Parsed(COSValue(array))
                                                                         : std::nullopt;
    };
    return define("corvana.graphics.datatype.Callback",
                  "a function handle, a function's name, or a cell array that begins with one of them",
                  parser, COSDataType::Kind::container);
}

COSDataTypePtr types::color(ListView<std::string_view> keywords) {
    const auto parser = [keyword = oneOf(keywords)](const mxArray* array) -> Parsed {
        // Colours are tried before keywords, so a keyword that is also a colour name or letter
        // would give the colour.
        if (Parsed rgb = parseColor(array)) return rgb;
        const Parsed word = keyword->parse(array);
        return word ? Parsed(COSValue(word->get())) : std::nullopt;
    };
    return define(concat("corvana.graphics.datatype.RGBColor", joined(keywords, " ")),
                  concat("a colour name, or three numbers from 0 to 1", joined(keywords, ", or '", "'")),
                  parser);
}

COSDataTypePtr types::vectorOf(std::size_t count) {
    const std::string length = std::to_string(count);
    return define(concat("corvana.graphics.datatype.Vector", length),
                  concat("a vector of ", length, " real numbers"), [count](const mxArray* array) -> Parsed {
                      Value numbers = realRow(array, count);
                      const auto isNan = [](double number) { return std::isnan(number); };
                      // The null test guards the read of the elements. Infinity passes here;
                      // position() adds its own test for that.
                      if (!numbers || std::ranges::any_of(mxElements<double>(numbers), isNan))
                          return std::nullopt;
                      return COSValue(std::move(numbers));
                  });
}

COSDataTypePtr types::positiveNumber() {
    // NaN already fails the comparison with 0, so isfinite is there to exclude infinity.
    return numberWhere("corvana.graphics.datatype.Positive", "a finite number above 0",
                       [](double number) { return number > 0 && std::isfinite(number); });
}

}  // namespace corvana

namespace graphics::datatype {
namespace {

struct BlockDiagramHooks {
    PondrelObjectTest isPondrelObject = nullptr;
};

}  // namespace

HandleOrEmpty::HandleOrEmpty(const COSInterfacePtr& object) : value_(corvana::types::objectOrEmpty(object)) {}

// Uses the flag as an index, which relies on the choices being listed with off first and on
// second.
COSValue onOffValue(bool on) { return corvana::types::onOff()->choices()[on]; }

void register_namespace(std::string_view package, DescriptionCallback description,
                        DescriptionCallback detailedDescription) {
    // The callbacks take a C string and a string_view need not end in a null character, so the
    // name is copied first.
    const std::string name(package);
    COSPackage::addNamespace(
        {name, corvana::concat(description(name.c_str()), detailedDescription(name.c_str()))});
}

PondrelObjectTest getIsCOSIDerivedFromPondrelObjectFcn() {
    return corvana::machineState<BlockDiagramHooks>().isPondrelObject;
}

void setIsCOSIDerivedFromPondrelObjectFcn(PondrelObjectTest test) {
    corvana::machineState<BlockDiagramHooks>().isPondrelObject = test;
}

}  // namespace graphics::datatype
