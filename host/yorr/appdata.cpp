// The application data of older objects and Java objects.
#include <corvana/appdata.h>
#include <corvana/class_builder.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "yorr/classes.h"

using namespace corvana;

namespace vqutil {
namespace {

constexpr std::string_view propertyName = "ApplicationData";

/// An object gets the property when its application data is first used.
ArrayPtr entriesOf(YRInterface& object) {
    // Even a query adds the property, since all modes come through here.
    if (!object.getProperty(propertyName)) {
        object.addProperty({std::string(propertyName), yorr::typeFrom(types::structure()), structure({})});
    }
    // A value that is not a structure counts as having no entries, and the next set or remove
    // replaces it.
    const Value entries = object.get(propertyName);
    return (mxIsStruct(entries) ? entries : structure({})).toArray();
}

}  // namespace

// Allows one or two inputs for get, exactly two for is and remove, and exactly three for set. Only
// get and is may have an output.
void checkAppDataArgs(int nlhs, int nrhs, GetSetAppData mode) {
    const bool answers = mode == GetSetAppData::get || mode == GetSetAppData::is;
    const int maxInputs = mode == GetSetAppData::set ? 3 : 2;
    if (nlhs > (answers ? 1 : 0)) matrix::detail::error_maxlhs();
    if (nrhs > maxInputs) matrix::detail::error_maxrhs();
    if (nrhs < (mode == GetSetAppData::get ? 1 : maxInputs)) matrix::detail::error_minrhs();
}

bool isJavaObject(const mxArray* array) { return mxGetSubclass(array) == "java"; }

// A plain number counts only if it is a scalar that currently converts to an object.
bool isYORRObject(const mxArray* array) {
    return mxGetSubclass(array) == "handle" ||
           (mxIsPlainDouble(array) && mxIsScalar(array) && yriConvertHandleToYRInterface(mxGetScalar(array)));
}

// A Java object's data belongs to its peer, which is an older object.
void getSetJavaAppData(int nlhs, mxArray** plhs, int nrhs, const mxArray* const* prhs, GetSetAppData mode) {
    // No separate lookup is needed, because YRInterfaceType::fromArray already turns a Java object
    // into its peer.
    getSetYORRAppData(nlhs, plhs, nrhs, prhs, mode);
}

// Input counts are not checked here; checkAppDataArgs does that. Reading modes return from within
// the switch, while set and remove change `entries` and go on to the last line, which stores it in
// the object.
void getSetYORRAppData(int nlhs, mxArray** plhs, int nrhs, const mxArray* const* prhs, GetSetAppData mode) {
    const Call call(nlhs, plhs, mxInputs(prhs, nrhs));
    // Arrays of several elements and empty ones become null here and get the error below. A number
    // without an object already fails inside fromArray.
    const YRInterfaceRef object = mxIsScalar(call[0]) ? YRInterfaceType::fromArray(call[0]) : nullptr;
    if (!object)
        fail("CORVANA:vq:dt_conv:Matrix_to_HObject:BadHandle", "The first input must be one object.");
    ArrayPtr entries = entriesOf(*object);
    // With the object alone, the answer is the structure of all entries.
    if (call.size() == 1) return call.give(std::move(entries));

    const std::string name = matrix::get_string(call[1]);
    const std::optional<std::size_t> field = mxGetFieldNumber(entries.get(), name);
    switch (mode) {
        case GetSetAppData::get: {
            // Getting a missing entry gives an empty array, whereas removing one is an error.
            const Value value = mxGetField(entries.get(), 0, name);
            return call.give(value ? value : empty());
        }
        case GetSetAppData::is: return call.give(field.has_value());
        case GetSetAppData::set: mxSetField(entries.get(), 0, name, call[2]); break;
        case GetSetAppData::remove:
            if (!field)
                fail("CORVANA:Vanquil:Appdata:InvalidPropertyName", "There is no entry '", name, "'.");
            mxRemoveField(entries.get(), *field);
            break;
    }
    object->set(propertyName, entries.get());
}

}  // namespace vqutil
