// The replaceable services through which the conversion reaches outside the converters.
#pragma once

#include <string>
#include <string_view>

#include "handle2struct/object_utilities.h"

namespace vqbuiltins::handle2struct {

/// A service has one instance a process. Making one with `new` deletes the one before and installs it;
/// deleting it makes way for the default again.
template <class Service>
class ReplaceableService {
public:
    ReplaceableService(const ReplaceableService&) = delete;
    ReplaceableService& operator=(const ReplaceableService&) = delete;
    virtual ~ReplaceableService() { installed = nullptr; }

    template <class Default>
    static Service& instance() {
        if (!installed) installed = new Default;
        return static_cast<Service&>(*installed);
    }

protected:
    ReplaceableService() {
        delete installed;
        installed = this;
    }

private:
    static inline ReplaceableService* installed = nullptr;
};

class ClassMapper : public ReplaceableService<ClassMapper> {
public:
    /// The class for a legacy or host type name; any other name as it is.
    virtual std::string mapClassName(std::string_view name) = 0;
};

class FunctionHandleRetriever : public ReplaceableService<FunctionHandleRetriever> {
public:
    virtual ArrayPtr getFunctionHandle(std::string_view name) = 0;
};

class ChildCollector : public ReplaceableService<ChildCollector> {
public:
    /// In the host's order, hidden ones included.
    virtual ObjectList collect(const COSInterfacePtr& object) = 0;
};

ClassMapper& getClassMapper();
FunctionHandleRetriever& getFunctionHandleRetriever();
ChildCollector& getChildCollector();

inline std::string mapLegacyClassName(std::string_view name) { return getClassMapper().mapClassName(name); }
/// The way back, which no replaced mapper changes.
std::string_view mapToLegacyClassName(std::string_view className);

}  // namespace vqbuiltins::handle2struct
