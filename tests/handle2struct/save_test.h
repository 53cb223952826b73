// Writing save structures by hand, and looking into written ones.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "handle2struct/save_structure.h"
#include "support/builtin_test.h"

namespace corvana::testing {

class SaveTest : public BuiltinTest {
protected:
    using Fields = std::vector<std::pair<std::string_view, Value>>;
    using Names = std::vector<std::string>;

    struct Element {
        Value type;
        Value handle;
        Fields properties;
        std::vector<Element> children;
        Value special;
    };

    static Value byHand(const std::vector<Element>& elements) {
        ArrayPtr all = vqbuiltins::handle2struct::createSaveStructure(elements.size());
        for (std::size_t k = 0; k < elements.size(); ++k) {
            const Element& element = elements[k];
            mxSetField(all.get(), k, "type", element.type);
            mxSetField(all.get(), k, "handle", element.handle);
            mxSetField(all.get(), k, "properties", structure(element.properties));
            mxSetField(all.get(), k, "children", byHand(element.children));
            mxSetField(all.get(), k, "special", element.special);
        }
        return all;
    }

    /// Null when there is none.
    static Value field(const Value& fields, std::string_view name, std::size_t index = 0) {
        return fields ? mxGetField(fields, index, name) : nullptr;
    }
    static Value written(const Value& saved, std::string_view property, std::size_t index = 0) {
        return field(field(saved, "properties", index), property);
    }
    static Names namesOf(const Value& fields) {
        return {mxGetFieldNames(fields).begin(), mxGetFieldNames(fields).end()};
    }
    static Names typesOf(const Value& saved) {
        Names types;
        for (std::size_t k = 0; saved && k < mxGetNumberOfElements(saved); ++k)
            types.push_back(mxArrayToStdString(field(saved, "type", k)));
        return types;
    }

    /// The value inside `depth` cells, or inside cells and 1-by-1 structures by turns.
    static Value nestedIn(Value innermost, std::size_t depth, bool alternating = false) {
        for (std::size_t level = 0; level < depth; ++level)
            innermost = alternating && level % 2 == 1 ? structure({{"inner", innermost}}) : cell({innermost});
        return innermost;
    }
    /// What nestedIn put there; null when the value does not nest so deep.
    static Value innermostOf(const Value& nested, std::size_t depth) {
        const mxArray* inner = nested;
        for (std::size_t level = 0; inner && level < depth; ++level)
            inner = mxIsCell(inner)      ? mxGetCell(inner, 0)
                    : mxHasFields(inner) ? mxGetField(inner, 0, "inner")
                                         : nullptr;
        return inner;
    }

    static std::vector<Value> childrenOf(const Value& object) { return elementsOf(get(object, "Children")); }
    /// The first of the objects whose Tag is the text; null when none is.
    static Value withTag(const std::vector<Value>& objects, std::string_view tag) {
        const auto found =
            std::ranges::find(objects, Value(tag), [](const Value& object) { return get(object, "Tag"); });
        return found == objects.end() ? Value() : *found;
    }
    /// The index of the first written element whose Tag is the text; the number of elements when none is.
    static std::size_t elementTagged(const Value& saved, std::string_view tag) {
        std::size_t k = 0;
        while (k < mxGetNumberOfElements(saved) && written(saved, "Tag", k) != Value(tag)) ++k;
        return k;
    }

    static void addDynamic(const Value& object, std::string_view name, const Value& value,
                           zobj::PropertyFlags flags = zobj::noFlags) {
        objectOf(object)->addDynamicProperty(
            zobj::COSGenericProp::createNewDynamicProp(name, "any"_name, flags));
        set(object, name, value);
    }

    Value save(const Value& objects) { return call("handle2struct", objects); }
    Value rebuild(const Value& saved, const Value& parents = "none") {
        return call("struct2handle", saved, parents, "convert");
    }
};

}  // namespace corvana::testing
