// A figure with one axes, and short ways to write save structures down and to look into them.
#pragma once

#include <corvana/handle_table.h>

#include "bridge/hidden_handles.h"
#include "handle2struct/save_test.h"

namespace corvana::testing {

// Fixture for tests that save objects, take the structure apart and rebuild it under a parent.
// Members are initialised in the order of their declaration, so figure has to stay above axes,
// which is created inside it.
class SceneTest : public SaveTest {
protected:
    Value roundTrip(const Value& object, const Value& parent) { return rebuild(save(object), parent); }
    // Wraps the elements in a new axes element with handle 1.5 and returns the axes built from it,
    // which are not the fixture's own.
    Value rebuildInAxes(const std::vector<Value>& children) {
        return rebuild(element("axes", 1.5, {}, children), figure);
    }

    static Value element(std::string_view type, double handle, const Fields& properties,
                         const std::vector<Value>& children = {}) {
        // Siblings share one structure array, so each child, a 1-by-1 structure, is copied into
        // its slot field by field.
        ArrayPtr list = vqbuiltins::handle2struct::createSaveStructure(children.size());
        for (std::size_t k = 0; k < children.size(); ++k) {
            for (const std::string& name : mxGetFieldNames(children[k]))
                mxSetField(list.get(), k, name, field(children[k], name));
        }
        return structure({{"type", type},
                          {"handle", handle},
                          {"properties", structure(properties)},
                          {"children", std::move(list)},
                          {"special", Value()}});
    }

    static Names propertyNames(const Value& saved) { return namesOf(field(saved, "properties")); }

    /// A null value expects the property to be missing.
    static void expectProperties(const Value& saved, const Fields& expected) {
        for (const auto& [name, value] : expected) EXPECT_EQ(written(saved, name), value) << name;
    }

    // Copies one element of the children array into a 1-by-1 structure. That lets field and
    // written, which read index 0 by default, work on it, and lets calls be nested, as in
    // child(child(saved, 0), 0).
    static Value child(const Value& saved, std::size_t index) {
        const Value children = field(saved, "children");
        Fields fields;
        for (const std::string& name : mxGetFieldNames(children))
            fields.emplace_back(name, mxGetField(children, index, name));
        return structure(fields);
    }

    static Names childTypes(const Value& saved) { return typesOf(field(saved, "children")); }

    /// The children, hidden ones included, in the reverse of their listing.
    static std::vector<Value> oldestFirst(const Value& parent) {
        const auto children = vqbuiltins::getChildrenShowingHidden(objectOf(parent));
        return {children.rbegin(), children.rend()};
    }

    const Value figure = call("figure");
    const Value axes = call("axes", "Parent", figure);
};

}  // namespace corvana::testing
