// A walk through the builtins, as a program that embeds them would call them.
#include <iostream>

#include <corvana/runtime.h>

using namespace corvana;

namespace {

void readTheRoot(Runtime& runtime) {
    const Value root = runtime.call("double2zobj", 0);
    std::cout << "Handle 0 is of the type " << runtime.call("get", root, "Type") << ".\n";
}

}  // namespace

int main() try {
    Runtime runtime;
    readTheRoot(runtime);
} catch (const Error& error) {
    std::cerr << error.errorIdentifier() << ": " << error.what() << '\n';
    return 1;
}
