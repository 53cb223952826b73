// What every builtin uses to check and read its arguments.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <corvana/array.h>
#include <corvana/call.h>
#include <corvana/names.h>
#include <vqbuiltins/gateways.h>

#include "bridge/messages.h"

namespace vqbuiltins {

/// As a maximum count: no maximum.
inline constexpr int unlimited = std::numeric_limits<int>::max();

/// Raises the host's errors for too many outputs, too many inputs and too few inputs, in this order.
inline void checkArgumentCounts(int nlhs, int maxLhs, int nrhs, int minRhs, int maxRhs) {
    if (nlhs > maxLhs) matrix::detail::error_maxlhs();
    if (nrhs > maxRhs) matrix::detail::error_maxrhs();
    if (nrhs < minRhs) matrix::detail::error_minrhs();
}

/// A stretch of borrowed arguments.
using Arguments = std::span<const mxArray* const>;

inline Arguments argumentsOf(int nrhs, const mxArray* const* prhs) {
    return {prhs, static_cast<std::size_t>(nrhs)};
}

/// Calls one of the library's own gateways for one output; null when it stores none.
ArrayPtr callGateway(Gateway& gateway, mxInputs inputs);

/// Throws P64BitSize for a size of 2^31 or more.
int checkedSizeToInt(std::size_t size);

inline std::size_t numberOfElements(const mxArray* array) { return mxGetNumberOfElements(array); }

/// For a text known only at run time; a literal is cheaper as "Color"_name.
inline zobj::COSInternedBase internName(std::string_view text) { return zobj::internal::makeInterned(text); }
/// The null name for an empty text.
zobj::COSInternedBase internNameIfNotEmpty(std::string_view text);

/// The text of a character row, a 0-by-0 character array or a single string; unless `rowOnly`, of any
/// character array. It is valid while the array lives. Anything else, null included, throws.
std::u16string_view getTextView(const mxArray* array, bool rowOnly);
inline std::u16string getText(const mxArray* array, bool rowOnly) {
    return std::u16string(getTextView(array, rowOnly));
}

/// The first element of a string array; empty when it has none. A missing one throws MissingNotSupported.
std::u16string stringScalarText(const mxArray* array);

/// The text of a character array, or of a string array's first element; empty for null and any other class.
std::string nameText(const mxArray* array);

/// A 1-by-N character array.
inline ArrayPtr createCharArray(std::string_view text) { return matrix::create(text); }
inline ArrayPtr createCharArray(std::u16string_view text) { return matrix::create(text); }

/// Runs an action when its scope ends, however that happens. The action must not throw.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { action_(); }

private:
    Action action_;
};

}  // namespace vqbuiltins
