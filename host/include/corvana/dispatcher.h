// Loading parts of the host on demand.
#pragma once

#include <string_view>

#include <corvana/array.h>
#include <corvana/names.h>

class Crvdispatcher {
public:
    /// Null while no virtual machine runs.
    static const Crvdispatcher* getDispatcher();
};

/// Runs the modules that have arrived since the machine started, any of which may define the name.
void crvdLoadModuleForPackageOrClass(zobj::COSInternedBase qualifiedName);

/// A handle to the function of that name or path; null when there is none.
ArrayPtr crvdFindFunctionFromUserSpecifiedName(std::string_view name);
