#include "actions/appdata/application_data_accessor.h"

#include <corvana/values.h>

#include "bridge/handles.h"
#include "bridge/messages.h"

namespace vqbuiltins {
namespace {

using NoAppdataProp = Message<"CORVANA:vqbuiltins", "NoAppdataProp", Text>;
using InvalidPropertyName = Message<"CORVANA:Vanquil:Appdata", "InvalidPropertyName", Text>;

std::optional<std::size_t> findEntry(const mxArray* entries, std::string_view name) {
    return mxHasFields(entries) ? mxGetFieldNumber(entries, name) : std::nullopt;
}

}  // namespace

ApplicationDataAccessor::ApplicationDataAccessor(zobj::COSInterfacePtr owner) : object(std::move(owner)) {
    if (!object || object->isDeleted()) throw HandleDestroyedException();
    const zobj::COSPropInfo* property = object->findProperty("ApplicationData"_name);
    if (!property) raiseError<NoAppdataProp>(object->getClass().getName());
    data = object->getValue(*property);
    if (!data && !current()) handBack(mxCreateStructMatrix(1, 1, {}));
}

ApplicationDataAccessor::ApplicationDataAccessor(const mxArray* handle)
    : ApplicationDataAccessor(arrayToGraphicsObject(handle)) {}

ArrayPtr ApplicationDataAccessor::get(std::string_view name) const {
    const mxArray* value = mxGetField(current(), 0, name);
    return value ? zobjConvertArrayToExternal(value) : mxCreateDoubleMatrix(0, 0);
}

ArrayPtr ApplicationDataAccessor::has(std::string_view name) const {
    return mxCreateLogicalScalar(findEntry(current(), name).has_value());
}

ArrayPtr ApplicationDataAccessor::getAll() const { return mxCreateSharedDataCopy(current()); }

void ApplicationDataAccessor::set(std::string_view name, const mxArray* value) {
    // The object keeps its old structure until the new one is complete, so a failure loses no entry.
    ArrayPtr changed = getAll();
    const std::optional<std::size_t> field = mxAddField(changed.get(), name);
    if (!field) raiseError<OutOfMemory>();
    mxSetFieldByNumber(changed.get(), 0, *field, value ? zobjConvertArrayToInternal(value) : nullptr);
    handBack(std::move(changed));
}

void ApplicationDataAccessor::remove(std::string_view name) {
    ArrayPtr changed = getAll();
    const std::optional<std::size_t> field = findEntry(changed.get(), name);
    if (!field) raiseError<InvalidPropertyName>(name);
    mxRemoveField(changed.get(), *field);
    handBack(std::move(changed));
}

// Neither of these two runs a listener, so nothing can come between a change's read and its write.

const mxArray* ApplicationDataAccessor::current() const {
    if (!object->isDeleted()) {
        corvana::Value stored = object->stored("ApplicationData"_name);
        // Once the accessor has a structure, no value means that someone has cleared the property.
        data = stored || !data ? std::move(stored) : corvana::structure({});
    }
    return data;
}

void ApplicationDataAccessor::handBack(ArrayPtr changed) {
    data = std::move(changed);
    if (!object->isDeleted()) object->store("ApplicationData"_name, zobj::COSValue(data));
}

}  // namespace vqbuiltins
