#include "interpreter/catalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

using Catalog = BuiltinTest;

/// From each identifier that the library's sources declare to the number of its arguments.
std::multimap<std::string, std::size_t> declaredMessages() {
    std::multimap<std::string, std::size_t> declared;
    for (const auto& file : std::filesystem::recursive_directory_iterator(SOURCE_ROOT "/src")) {
        std::string code;
        std::ifstream stream(file.path());
        for (std::string line; file.is_regular_file() && std::getline(stream, line);) {
            code += line.substr(0, line.find("//"));
        }
        std::erase(code, ' ');

        constexpr std::string_view opening = "Message<\"";
        for (std::size_t at = code.find(opening); at != std::string::npos; at = code.find(opening, at)) {
            at += opening.size();
            std::string declaration = code.substr(at, code.find('>', at) - at);
            std::erase(declaration, '"');
            const auto commas = static_cast<std::size_t>(std::ranges::count(declaration, ','));
            const std::size_t afterComponent = declaration.find(',');
            const std::size_t afterIdentifier = declaration.find(',', afterComponent + 1);
            resource_core::BaseMsgID descriptor;
            descriptor.component = declaration.substr(0, afterComponent);
            descriptor.identifier =
                declaration.substr(afterComponent + 1, afterIdentifier - afterComponent - 1);
            declared.emplace(foundation::core::except::IMsgIDException::get_error_id(descriptor), commas - 1);
        }
    }
    return declared;
}

TEST_F(Catalog, HasATextForEachMessageThatUsesExactlyItsArguments) {
    const auto declared = declaredMessages();
    ASSERT_FALSE(declared.empty());
    for (const auto& [identifier, argumentCount] : declared) {
        const auto entry = catalog().find(identifier);
        if (entry == catalog().end()) {
            ADD_FAILURE() << identifier << " has no text";
            continue;
        }
        for (std::size_t k = 0; k < 10; ++k) {
            const bool isUsed = entry->second.find(concat("{", std::to_string(k), "}")) != std::string::npos;
            EXPECT_EQ(isUsed, k < argumentCount) << identifier << ", argument " << k;
        }
    }
    for (const auto& [identifier, text] : catalog()) {
        EXPECT_TRUE(declared.contains(std::string(identifier)))
            << identifier << " is not used by the library";
    }
}

}  // namespace
}  // namespace corvana::testing
