// The shared library's dynamic symbols, demangled and without their parameter lists.
#pragma once

#include <set>
#include <string>

namespace corvana::testing {

using Names = std::set<std::string>;

struct Exports {
    /// The functions with a gateway's parameters, and the C functions, whose parameters cannot be seen.
    Names entryPoints;
    Names others;
};

Exports readExports();

/// The name under which a function is exported.
std::string exportedNameOf(const void* function);

/// The names of `left` that are not in `right`.
Names operator-(Names left, const Names& right);

}  // namespace corvana::testing
