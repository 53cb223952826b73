// The named values that users and the library attach to an object.
#pragma once

#include <string_view>

#include <corvana/errors.h>
#include <corvana/zobj.h>

namespace vqbuiltins {

class HandleDestroyedException final
    : public foundation::core::except::Cloneable<HandleDestroyedException,
                                                 foundation::core::except::IInternalException> {
public:
    HandleDestroyedException() : Cloneable("Handle refers to an object which has been destroyed") {}
};

/// Reads and changes one object's application data for the length of one operation.
///
/// Each change reaches the object at once and each read starts from the object, so callbacks and other
/// accessors may change the data meanwhile. Once the object is deleted, the accessor goes on with what it saw
/// last. No element of an entry is ever copied.
class ApplicationDataAccessor {
public:
    /// Throws HandleDestroyedException for a null or deleted object, and raises for one that has no property
    /// "ApplicationData".
    explicit ApplicationDataAccessor(zobj::COSInterfacePtr owner);
    explicit ApplicationDataAccessor(const mxArray* handle);
    ApplicationDataAccessor(const ApplicationDataAccessor&) = delete;
    ApplicationDataAccessor& operator=(const ApplicationDataAccessor&) = delete;

    /// An empty double array when there is no such entry.
    ArrayPtr get(std::string_view name) const;
    /// A logical scalar.
    ArrayPtr has(std::string_view name) const;
    /// A structure with a field for each entry.
    ArrayPtr getAll() const;
    void set(std::string_view name, const mxArray* value);
    /// Raises when there is no such entry.
    void remove(std::string_view name);

private:
    const mxArray* current() const;
    void handBack(ArrayPtr changed);

    zobj::COSInterfacePtr object;
    mutable corvana::Value data;
};

}  // namespace vqbuiltins
