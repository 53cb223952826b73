// Comparing computed numbers.
#pragma once

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <corvana/values.h>

namespace corvana::testing {

/// The same numbers but for rounding errors. NaN is near NaN, and an infinity near itself.
inline ::testing::AssertionResult isNear(const Value& actual, const Value& expected) {
    const auto near = [](double left, double right) {
        return left == right || std::abs(left - right) < 1e-9 || (std::isnan(left) && std::isnan(right));
    };
    if (std::ranges::equal(toNumbers(actual), toNumbers(expected), near))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not near " << expected;
}

}  // namespace corvana::testing
