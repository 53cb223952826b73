// The library's two boundaries, apart from the gateways: what it exports, and what it includes.
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "symbols.h"

namespace corvana::testing {
namespace {

TEST(Exports, AreTheParserAndTheInstancesForCallers) {
    const std::string variant = "<Talvenor::String::detail::StringArrayVariant>";
    const std::pair<std::string, Names> classes[] = {
        {"vqbuiltins::PlotParser",
         {"PlotParser", "~PlotParser", "operator=", "processCurrentTuple", "processTableInput"}},
        {"coretypes::array::Array" + variant, {"Array", "~Array", "push_back", "resize"}},
        {"coretypes::array::ArrayBase" + variant,
         {"ArrayBase", "~ArrayBase", "getDimensionsSpan", "getNumberOfElements", "getVariant"}},
        {"boost::archive::codecvt_null<wchar_t>", {"do_always_noconv", "do_encoding", "do_max_length"}},
        {"boost::serialization::singleton_module", {"get_lock", "is_locked", "lock", "unlock"}},
    };
    Names expected;
    for (const auto& [name, members] : classes) {
        for (const std::string& member : members) expected.insert(name + "::" + member);
    }
    const Names exported = readExports().others;
    EXPECT_EQ(expected - exported, Names()) << "are not exported";

    // Using the parser, or deriving from it, takes the rest of the class and its base.
    const std::regex restOfTheParser(
        "(vtable for |typeinfo for )?vqbuiltins::(Abstract)?PlotParser(::[^:]+(:cxx11.)?)?");
    for (const std::string& name : exported - expected)
        EXPECT_TRUE(std::regex_match(name, restOfTheParser)) << name << " must not be exported";
}

/// The include paths already hide the host's private headers and Qt. This closes the ways around them, and
/// keeps out the system's headers and the one for embedding programs.
TEST(Includes, AreStandardBoostOwnOrThePublicHeadersOfTheHost) {
    const std::regex allowed(
        R"(#include (<[a-z_]+>|<(boost|vqbuiltins|corvana(?!/machine\.h))/[\w/]+\.h(pp)?>|"\w+/[\w/]+\.h").*)");
    int count = 0;
    for (const char* folder : {SOURCE_ROOT "/src", SOURCE_ROOT "/include"}) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
            std::ifstream stream(file.path());
            for (std::string line; file.is_regular_file() && std::getline(stream, line);) {
                if (!line.starts_with("#include")) continue;
                ++count;
                EXPECT_TRUE(std::regex_match(line, allowed)) << file.path() << ": " << line;
            }
        }
    }
    EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace corvana::testing
