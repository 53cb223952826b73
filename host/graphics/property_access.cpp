/*
 * Reads and writes properties by name, for the get and set methods and for direct calls. The two
 * methods choose a form by their inputs and break it down to one property of one object, which
 * readProperty and writeProperty handle. Names of defaults go to DefaultProp and the others
 * through matchProperty, which prefers full names to abbreviations. Given values are converted by
 * the property's data type before they are stored. Writes happen one by one, so an error leaves
 * the earlier ones in place.
 */
#include "graphics/property_access.h"

#include <algorithm>
#include <vector>

#include <corvana/string_array.h>
#include <corvana/values.h>
#include <corvana/vqutils.h>

#include "graphics/graphics_object.h"
#include "zobj/objects.h"

using namespace zobj;
using vqutils::DefaultProp;
using vqutils::DefaultPropString;

namespace corvana {
namespace {

// Turns a null from matchProperty into an error, so that callers can hold a reference.
const COSPropInfo& requireProperty(const COSInterface& object, std::string_view name) {
    const COSPropInfo* property = matchProperty(object, name);
    if (!property) failNoSuchProperty(object.getClass(), name);
    return *property;
}

// Elements of an object array can be null or deleted, so each one passes through here before its
// properties are touched.
COSInterface& requireObject(const COSInterfacePtr& object) {
    if (!object) fail("CORVANA:class:InvalidHandle", "The array has an element that holds no object.");
    object->requireNotDeleted();
    return *object;
}

// Callers get an empty array in place of a null value.
Value orEmpty(Value value) { return value ? std::move(value) : empty(); }

Value readProperty(COSInterface& object, std::string_view name) {
    if (!DefaultPropString::isDefaultProp(name))
        return orEmpty(object.getValue(requireProperty(object, name)));
    const DefaultPropString defaultName(name);
    if (!defaultName.property()) throw vqutils::ClassNameLookupException(name);
    ArrayPtr inherited = DefaultProp(&object).get(defaultName);
    // The factory default is used only when the object inherits no default for this property.
    return inherited ? Value(std::move(inherited)) : orEmpty(defaultName.property()->getFactoryDefault());
}

bool isDefaultKeyword(std::string_view text) {
    return text == "default" || text == "factory" || text == "remove";
}

void writeProperty(COSInterface& object, std::string_view name, const mxArray* value) {
    if (DefaultPropString::isDefaultProp(name))
        return DefaultProp(&object).set(DefaultPropString(name), value);

    const COSPropInfo& property = requireProperty(object, name);
    // A value that is not text gives an empty string, which is neither a keyword nor escaped.
    const std::string text = mxArrayToString(value).value_or("");
    if (isDefaultKeyword(text)) return object.setValue(property, property.getFactoryDefault());
    // A backslash makes a keyword ordinary text: "\remove" stores "remove". Before any other text
    // the backslash is kept.
    const bool isEscaped = text.starts_with('\\') && isDefaultKeyword(text.substr(1));
    // Holds the shortened text for as long as the pointer from get() is in use.
    const Value unescaped = isEscaped ? Value(text.substr(1)) : Value();
    object.setValue(property,
                    property.getDataType()->forward(isEscaped ? unescaped.get() : value, &property));
}

/// Which row of a cell of values belongs to the object.
struct Position {
    std::size_t index;
    std::size_t count;
};

void writeCells(COSInterface& object, const mxArray* names, const mxArray* values, Position position) {
    const std::size_t rowCount = mxGetM(values);
    if (!mxIsCell(values) || mxGetN(values) != mxGetNumberOfElements(names) ||
        (rowCount != 1 && rowCount != position.count)) {
        fail("CORVANA:set:ExpectedMatchingPairs",
             "The values must be a cell array with a column for each name, and one row or one for each "
             "object.");
    }
    for (std::size_t k = 0; k < mxGetNumberOfElements(names); ++k) {
        // Cells are stored column by column: for the second of three objects, the third name reads
        // cell 2 * 3 + 1 = 7. A single row serves every object.
        const std::size_t cellIndex = k * rowCount + (rowCount == 1 ? 0 : position.index);
        writeProperty(object, matrix::get_string(mxGetCell(names, k)), mxGetCell(values, cellIndex));
    }
}

// Goes through the inputs from left to right. A struct takes one place and sets a property for
// each field; anything else takes two, a name or a cell of names and then the value.
void applyInputs(COSInterface& object, std::span<const mxArray* const> inputs, Position position) {
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        const mxArray* input = inputs[k];
        if (input && mxIsStruct(input)) {
            // There is no element 0 to read in an empty struct, so it sets nothing.
            if (mxIsEmpty(input)) continue;
            for (const std::string& field : mxGetFieldNames(input)) {
                // Only the first element of a struct array is read.
                writeProperty(object, field, mxGetField(input, 0, field));
            }
        } else if (++k == inputs.size()) {
            // The condition has already moved k on to the value, so a name at the very end is
            // caught here and inputs[k] exists below.
            fail("CORVANA:set:BadPVPair1", "Each property name must be followed by a value.");
        } else if (input && inputs[k] && mxIsCell(input)) {
            writeCells(object, input, inputs[k], position);
        } else {
            writeProperty(object, matrix::get_string(input), inputs[k]);
        }
    }
}

// Joins the object's dynamic properties with those of its class, drops the hidden ones and sorts
// by name, so both kinds appear mixed.
std::vector<const COSPropInfo*> listedProperties(const COSInterface& object) {
    std::vector<const COSPropInfo*> listed = object.dynamicProperties();
    for (const COSPropInfo& property : object.getClass().properties()) listed.push_back(&property);
    std::erase_if(listed, [](const COSPropInfo* property) { return property->isHidden(); });
    std::ranges::sort(listed, {}, &COSPropInfo::getName);
    return listed;
}

ArrayPtr readAll(std::span<const COSInterfacePtr> objects) {
    // The struct starts without fields and gets them as properties come up, so objects of
    // different classes can share it.
    ArrayPtr all = mxCreateStructMatrix(objects.size(), 1, {});
    for (std::size_t k = 0; k < objects.size(); ++k) {
        COSInterface& object = requireObject(objects[k]);
        for (const COSPropInfo* property : listedProperties(object)) {
            mxSetField(all.get(), k, property->getName(), orEmpty(object.getValue(*property)));
        }
    }
    return all;
}

/// A row for each object and a column for each name.
ArrayPtr readTable(std::span<const COSInterfacePtr> objects, const mxArray* names) {
    ArrayPtr table = mxCreateCellMatrix(objects.size(), mxGetNumberOfElements(names));
    for (std::size_t column = 0; column < mxGetNumberOfElements(names); ++column) {
        const std::string name = matrix::get_string(mxGetCell(names, column));
        for (std::size_t k = 0; k < objects.size(); ++k) {
            // Cells are filled column by column: with three objects, the last one's value for the
            // second name goes to cell 1 * 3 + 2 = 5.
            mxSetCell(table.get(), column * objects.size() + k,
                      readProperty(requireObject(objects[k]), name));
        }
    }
    return table;
}

// Gives a column with a row for each choice, and one without rows when the data type lists none.
Value choicesOf(const COSPropInfo& property) {
    const std::span<const COSValue> choices = property.getDataType()->choices();
    return reshaped(cell(std::vector<Value>(choices.begin(), choices.end())), {choices.size(), 1});
}

ArrayPtr allChoices(const COSInterface& object) {
    ArrayPtr all = mxCreateStructMatrix(1, 1, {});
    for (const COSPropInfo* property : listedProperties(object)) {
        // Properties that not everyone may set are left out of the list.
        if (property->getMemberSetAccess() != COSPropInfo::Access::everyone) continue;
        mxSetField(all.get(), 0, property->getName(), choicesOf(*property));
    }
    return all;
}

}  // namespace

// Tries the full names of the class, then the dynamic properties, then abbreviations. A dynamic
// property therefore wins over an abbreviated class property but cannot be abbreviated itself.
// Gives null when nothing matches and throws when an abbreviation is ambiguous.
const COSPropInfo* matchProperty(const COSInterface& object, std::string_view name) {
    if (const COSPropInfo* exact = object.getClass().findPropertyIgnoringCase(name)) return exact;
    for (const COSPropInfo* dynamic : object.dynamicProperties()) {
        if (utStrmatchi(dynamic->getName(), name)) return dynamic;
    }
    return vqutils::getAmbiguousMatchingPropInfo(&object.getClass(), name);
}

// The object stands as the first of one, so a cell of values must have a single row.
void applyPropertyInputs(COSInterface& object, mxInputs inputs) { applyInputs(object, inputs, {0, 1}); }

// Without a name, gives a struct with all listed properties; with a cell of names, a table. A
// single name gives the bare value for one object, a table of one column for several, and an empty
// array for none.
void getMethod(const Call& call) {
    call.expectInputs(1, 2);
    const std::span<const COSInterfacePtr> objects = omGetArrayElements(call[0]);
    if (call.size() == 1) return call.give(readAll(objects));
    if (mxIsCell(call[1])) return call.give(readTable(objects, call[1]));
    if (objects.size() != 1)
        return call.give(objects.empty() ? empty() : readTable(objects, cell({call[1]})));
    call.give(readProperty(requireObject(objects[0]), matrix::get_string(call[1])));
}

void setMethod(const Call& call) {
    const std::span<const COSInterfacePtr> objects = omGetArrayElements(call[0]);
    if (objects.size() == 1 && call.size() == 1) return call.give(allChoices(requireObject(objects[0])));
    // A lone text asks for the choices of that property. A lone struct is no text and goes on to
    // the writes below.
    if (objects.size() == 1 && call.size() == 2 && Talvenor::String::isScalarText(call[1])) {
        return call.give(choicesOf(requireProperty(requireObject(objects[0]), matrix::get_string(call[1]))));
    }
    // Writing gives no output. Checking this before the loop means that a wrong call changes
    // nothing.
    if (call.outputCount() > 0) matrix::detail::error_maxlhs();
    for (std::size_t k = 0; k < objects.size(); ++k) {
        // The index picks this object's row when a cell of values has one row for each object.
        applyInputs(requireObject(objects[k]), call.inputs().subspan(1), {k, objects.size()});
    }
}

}  // namespace corvana

namespace vqutils {

AmbiguousPropInfoException::AmbiguousPropInfoException(const COSClass& objectClass, std::string_view name)
    : Cloneable("CORVANA:class:AmbiguousProperty",
                corvana::concat("'", name, "' abbreviates several properties of ", objectClass.getShortName(),
                                ". Give more of the name.")) {}

// Finds the class property that a full or abbreviated name stands for. Gives null when there is
// none, and also for an empty name, which would otherwise begin every property.
const COSPropInfo* getAmbiguousMatchingPropInfo(const COSClass* objectClass, std::string_view name) {
    if (!objectClass || name.empty()) return nullptr;
    if (const COSPropInfo* exact = objectClass->findPropertyIgnoringCase(name)) return exact;

    const auto isCandidate = [&](const COSPropInfo& property) {
        // Hidden properties can be reached by their full name only.
        return !property.isHidden() && utStartsWithIgnoringCase(property.getName(), name);
    };
    const COSPropInfo* shortest = nullptr;
    for (const COSPropInfo& property : objectClass->properties()) {
        if (isCandidate(property) && (!shortest || property.getName().size() < shortest->getName().size())) {
            shortest = &property;
        }
    }
    if (!shortest) return nullptr;
    for (const COSPropInfo& property : objectClass->properties()) {
        // Several candidates are fine as long as all of them begin with the shortest. "Col" finds
        // Color beside ColorMode, but is ambiguous beside Columns.
        if (isCandidate(property) && !utStartsWithIgnoringCase(property.getName(), shortest->getName())) {
            throw AmbiguousPropInfoException(*objectClass, name);
        }
    }
    return shortest;
}

// Gives null for a missing object or an unknown property, where crxSet fails with an error.
ArrayPtr crxGet(const COSInterfacePtr& object, COSInternedBase name) {
    const COSPropInfo* property = object ? object->findProperty(name) : nullptr;
    return property ? object->getValue(*property).toArray() : nullptr;
}

void crxSet(const COSInterfacePtr& object, COSInternedBase name, const mxArray* value) {
    // requireObject fails on a null or deleted object, so the lines below can use the pointer.
    const COSPropInfo* property = corvana::requireObject(object).findProperty(name);
    if (!property) failNoSuchProperty(object->getClass(), name.text());
    object->setValue(*property, property->getDataType()->forward(value, property));
}

}  // namespace vqutils
