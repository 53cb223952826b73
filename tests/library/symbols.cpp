#include "symbols.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <boost/core/demangle.hpp>
#include <dlfcn.h>

namespace corvana::testing {
namespace {

std::string withoutParameters(const std::string& symbol) { return symbol.substr(0, symbol.find('(')); }

bool isEntryPoint(const std::string& symbol) {
    const bool isCName = symbol.find_first_of("(: ") == std::string::npos;
    return isCName || symbol.ends_with("*, int, mxArray_tag const**)");
}

}  // namespace

Exports readExports() {
    const std::unique_ptr<FILE, int (*)(FILE*)> nm(
        popen("'" NM_PATH "' --dynamic --defined-only --demangle --just-symbols '" LIBRARY_PATH "'", "r"),
        pclose);
    if (!nm) throw std::runtime_error("nm cannot be started");
    Exports exports;
    for (char line[4096]; std::fscanf(nm.get(), " %4095[^\n]", line) == 1;) {
        (isEntryPoint(line) ? exports.entryPoints : exports.others).insert(withoutParameters(line));
    }
    return exports;
}

std::string exportedNameOf(const void* function) {
    Dl_info info{};
    if (!dladdr(function, &info) || !info.dli_sname) return {};
    return withoutParameters(boost::core::demangle(info.dli_sname));
}

Names operator-(Names left, const Names& right) {
    std::erase_if(left, [&](const std::string& name) { return right.contains(name); });
    return left;
}

}  // namespace corvana::testing
