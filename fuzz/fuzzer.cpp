// What libFuzzer calls.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <sanitizer/common_interface_defs.h>

#include "mutator.h"

using namespace corvana::fuzz;

namespace {

Script scriptIn(const std::uint8_t* data, std::size_t size) {
    return parse({reinterpret_cast<const char*>(data), size});
}

/// A script that is cut short is still a script.
std::size_t store(const Script& script, std::uint8_t* data, std::size_t maxSize) {
    return print(script).copy(reinterpret_cast<char*>(data), maxSize);
}

Mutator& mutator(unsigned seed) {
    static Mutator instance;
    instance.seed(seed);
    return instance;
}

}  // namespace

/// Fontconfig reaches the elements of a pattern by an offset, so the leak checker takes them for lost.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig";
}  // NOLINT(bugprone-reserved-identifier)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const std::string& fault : runTrial(scriptIn(data, size)).faults) {
        // This reaches the log also while the builtins' own output is shut off.
        __sanitizer_report_error_summary(("FAULT: " + fault).c_str());
        std::abort();
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    Script script = scriptIn(data, size);
    mutator(seed).mutate(script);
    return store(script, data, maxSize);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data, std::size_t size,
                                                 const std::uint8_t* donor, std::size_t donorSize,
                                                 std::uint8_t* result, std::size_t maxSize, unsigned seed) {
    Script script = scriptIn(data, size);
    mutator(seed).cross(script, scriptIn(donor, donorSize));
    return store(script, result, maxSize);
}
