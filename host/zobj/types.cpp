// The type repository and the types that know nothing of graphics.
#include <algorithm>
#include <memory>

#include <corvana/class_builder.h>
#include <corvana/errors.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "interpreter/machine_state.h"
#include "zobj/name_map.h"
#include "zobj/objects.h"

using namespace corvana;

namespace zobj {
namespace {

struct Repository {
    struct Conversion {
        COSInternedBase from;
        COSInternedBase to;
        const COSTypeConversion* conversion;
    };

    NameMap<std::unique_ptr<COSDataType>> types;
    /// Those that do not involve "any".
    std::vector<Conversion> conversions;
};

COSDataTypePtr addType(std::string_view name, std::string_view accepted, COSDataType::Parser parser,
                       COSDataType::Kind kind, std::vector<COSValue> choices) {
    const COSInternedBase id = internal::makeInterned(name);
    std::unique_ptr<COSDataType>& entry = processWide<Repository>().types[id];
    if (!entry) {
        entry = std::make_unique<COSDataType>(id, std::string(accepted), std::move(parser), kind,
                                              std::move(choices));
    }
    return entry.get();
}

}  // namespace

COSInterfacePtr COSValue::object() const { return omGetArrayElement(get(), 0); }

ArrayPtr COSTypeConversion::backward(const COSValue& value) const {
    return value ? value.toArray() : mxCreateDoubleMatrix(0, 0);
}

COSInterface* COSTypeConversion::objectFor(double) const { return nullptr; }

COSDataType::COSDataType(COSInternedBase id, std::string accepted, Parser parser, Kind kind,
                         std::vector<COSValue> choices)
    : id_(id),
      accepted_(std::move(accepted)),
      parser_(std::move(parser)),
      kind_(kind),
      choices_(std::move(choices)) {}

COSValue COSDataType::forward(const mxArray* array, const COSPropInfo* property) const {
    if (std::optional<COSValue> value = array ? parser_(array) : parser_(empty())) return std::move(*value);
    const std::string subject = property ? concat(" of the property '", property->getName(), "'") : "";
    fail("CORVANA:datatypes:InvalidValue", "The value", subject, " must be ", accepted_, ".");
}

bool COSDataType::equal(const COSValue& left, const COSValue& right) const {
    return choices_.empty() ? left == right : left.code() == right.code();
}

COSDataTypePtr COSTypeRepository::getType(COSInternedBase name) {
    return processWide<Repository>().types.find(name).get();
}

const COSTypeConversion* COSTypeRepository::getConversion(COSInternedBase from, COSInternedBase to) {
    if (from == "any"_name) return getType(to);
    if (to == "any"_name) return getType(from);
    for (const auto& entry : processWide<Repository>().conversions) {
        if (entry.from == from && entry.to == to) return entry.conversion;
    }
    return nullptr;
}

void defineConversion(COSInternedBase from, COSInternedBase to, const COSTypeConversion& conversion) {
    processWide<Repository>().conversions.push_back({from, to, &conversion});
}

}  // namespace zobj

namespace corvana::types {
namespace {

using zobj::COSDataType;
using zobj::COSDataTypePtr;
using zobj::COSValue;
using Parsed = std::optional<COSValue>;

std::optional<double> realScalar(const mxArray* array) {
    if (!(mxIsNumeric(array) || mxIsLogical(array)) || !mxIsScalar(array) || mxIsComplex(array))
        return std::nullopt;
    return mxGetScalar(array);
}

class Choices {
public:
    explicit Choices(ListView<std::string_view> texts) : texts_(texts.begin(), texts.end()) {
        for (const std::string_view text : texts)
            values_.emplace_back(text, static_cast<int>(values_.size()));
    }

    const std::vector<COSValue>& values() const { return values_; }

    std::string joined(std::string_view separator) const {
        std::string list;
        for (const std::string& text : texts_) list += concat(list.empty() ? "" : separator, text);
        return list;
    }

    Parsed operator()(const mxArray* array) const {
        // Values read from a property of this type come back as the very same arrays.
        for (const COSValue& value : values_) {
            if (value.get() == array) return value;
        }
        if (!Talvenor::String::isNonMissingScalarText(array)) return std::nullopt;
        const std::string given = matrix::get_string(array);
        const COSValue* abbreviated = nullptr;
        int abbreviations = 0;
        for (std::size_t k = 0; k < texts_.size(); ++k) {
            if (!utStartsWithIgnoringCase(texts_[k], given)) continue;
            if (texts_[k].size() == given.size()) return values_[k];
            abbreviated = &values_[k];
            ++abbreviations;
        }
        return abbreviations == 1 && !given.empty() ? Parsed(*abbreviated) : std::nullopt;
    }

private:
    std::vector<std::string> texts_;
    std::vector<COSValue> values_;
};

const Module namedTypes([] {
    for (const auto type : {any, onOff, mode, text, number, logical, structure}) type();
});

}  // namespace

COSDataTypePtr define(std::string_view name, std::string_view accepted, COSDataType::Parser parser,
                      COSDataType::Kind kind) {
    return zobj::addType(name, accepted, std::move(parser), kind, {});
}

COSDataTypePtr oneOf(ListView<std::string_view> choices) {
    return enumeration(concat("oneOf(", Choices(choices).joined(" "), ")"), choices);
}

COSDataTypePtr enumeration(std::string_view name, ListView<std::string_view> choices) {
    const Choices parser(choices);
    return zobj::addType(name, concat("one of '", parser.joined("', '"), "'"), parser,
                         COSDataType::Kind::plain, parser.values());
}

COSDataTypePtr any() {
    static const COSDataTypePtr type = define(
        "any", "any array", [](const mxArray* array) { return COSValue(array); },
        COSDataType::Kind::container);
    return type;
}

COSDataTypePtr onOff() {
    static const COSDataTypePtr type = [] {
        const Choices choices({"off", "on"});
        const auto parser = [choices](const mxArray* array) -> Parsed {
            const std::optional<double> flag = realScalar(array);
            if (flag == 0 || flag == 1) return choices.values()[*flag == 1];
            return choices(array);
        };
        return zobj::addType("corvana.graphics.datatype.on_off", "'on', 'off', true or false", parser,
                             COSDataType::Kind::plain, choices.values());
    }();
    return type;
}

COSDataTypePtr mode() {
    static const COSDataTypePtr type =
        enumeration("corvana.graphics.datatype.AutoManual", {"auto", "manual"});
    return type;
}

COSDataTypePtr text() {
    return define("unicodeString", "a character vector or a single string",
                  [](const mxArray* array) -> Parsed {
                      if (mxIsEmpty(array)) return COSValue("");
                      if (!Talvenor::String::isNonMissingScalarText(array)) return std::nullopt;
                      return COSValue(mxIsChar(array) ? Value(array)
                                                      : graphics::datatype::utils::qzStringToMxArray(array));
                  });
}

COSDataTypePtr number() {
    return numberWhere("corvana.graphics.datatype.Real", "a real number", [](double) { return true; });
}

COSDataTypePtr numberWhere(std::string_view name, std::string_view accepted, bool (*test)(double)) {
    return define(name, accepted, [test](const mxArray* array) -> Parsed {
        const std::optional<double> value = realScalar(array);
        if (!value || !test(*value)) return std::nullopt;
        return COSValue(mxIsPlainDouble(array) ? Value(array) : Value(*value));
    });
}

COSDataTypePtr logical() {
    return define("bool", "true or false", [](const mxArray* array) -> Parsed {
        const std::optional<double> flag = realScalar(array);
        return flag == 0 || flag == 1 ? Parsed(COSValue(flag == 1, flag == 1)) : std::nullopt;
    });
}

COSDataTypePtr structure() {
    const auto parser = [](const mxArray* array) -> Parsed {
        if (mxIsEmpty(array)) return COSValue();
        return mxHasFields(array) ? Parsed(COSValue(array)) : std::nullopt;
    };
    return define("struct", "a structure", parser, COSDataType::Kind::container);
}

}  // namespace corvana::types
