#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vqbuiltins/plot_parser.h>

#include "bridge/frame.h"

namespace vqbuiltins {

/// Property/value input, filed under the class's own property names with a value for each object.
///
/// Like a parser, it records an error and stops. It borrows the values, of which unset ones are null.
class PropertyValueTable {
public:
    bool isValid() const { return !error; }
    std::string errorIdentifier() const { return error ? error->identifier : ""; }
    std::string errorMessage() const { return error ? error->message : ""; }
    std::size_t objectCount() const { return count; }

    /// The object's value at each appearance of the property, in the order of the input.
    std::vector<const mxArray*> valuesFor(std::string_view name, std::size_t objectIndex) const;

private:
    friend PropertyValueTable buildPropertyValueTable(const zobj::COSClass*, std::size_t, Arguments, bool);

    /// One value for each object.
    using Occurrence = std::vector<const mxArray*>;

    PropertyValueTable(const zobj::COSClass* givenClass, std::size_t givenCount)
        : objectClass(givenClass), count(givenCount) {}

    // Each of these answers whether to go on.
    bool checkShape(Arguments arguments);
    bool readNext(Arguments& arguments, bool allowCellForm);
    bool readPair(const mxArray* name, const mxArray* value);
    bool readFields(const mxArray* structure);
    bool readCells(const mxArray* names, const mxArray* cells);
    bool addToAll(std::string_view name, const mxArray* value);
    bool stop(Diagnostic diagnostic);

    const zobj::COSPropInfo* resolvePropertyName(std::string_view name);
    void addValue(std::string_view name, const mxArray* value, std::size_t objectIndex);

    const zobj::COSClass* objectClass;
    std::size_t count;
    std::optional<Diagnostic> error;
    std::map<std::string, std::vector<Occurrence>, std::less<>> values;
};

/// The arguments must be property/value input only. Reading ends at the first name of a default value.
PropertyValueTable buildPropertyValueTable(const zobj::COSClass* objectClass, std::size_t objectCount,
                                           Arguments arguments, bool allowCellForm);

}  // namespace vqbuiltins
