#pragma once

#include <corvana/handle_table.h>

namespace vqbuiltins::handle2struct {

/// A handle number for a legacy element that has no object. It is taken for as long as this lives.
class TemporaryHandle : graphics_util::HandleOwner {
public:
    TemporaryHandle() : HandleOwner(Kind::other), number(new_handle(this)) {}
    TemporaryHandle(const TemporaryHandle&) = delete;
    TemporaryHandle& operator=(const TemporaryHandle&) = delete;
    ~TemporaryHandle() { destroy_handle(number); }

    const double number;
};

}  // namespace vqbuiltins::handle2struct
