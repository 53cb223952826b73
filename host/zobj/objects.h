// What the rest of the host may do with objects beyond the public interface.
#pragma once

#include <exception>

#include <corvana/zobj.h>

namespace zobj {

/// Deletes every object without callbacks. That also breaks the cycles of references among them.
void destroyAllObjects();

/// Turns an error that interrupted a deletion's callback into a warning.
void warnOfFailedFarewell(const std::exception& error);

/// Makes a conversion known to the type repository. It must live to the end of the process.
void defineConversion(COSInternedBase from, COSInternedBase to, const COSTypeConversion& conversion);

[[noreturn]] void failNoSuchProperty(const COSClass& objectClass, std::string_view name);

}  // namespace zobj
