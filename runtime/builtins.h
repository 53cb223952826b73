#pragma once

#include <span>
#include <string_view>
#include <variant>

#include <vqbuiltins/gateways.h>

namespace corvana {

struct Builtin {
    std::string_view name;
    std::variant<vqbuiltins::Gateway*, vqbuiltins::OwningGateway*> gateway;
};

std::span<const Builtin> builtins();

}  // namespace corvana
