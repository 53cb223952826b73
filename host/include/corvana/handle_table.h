// The numeric handles of objects of both object systems.
//
// The root is 0 and numbered figures are whole numbers. Every other handle is not whole and is never used
// again.
#pragma once

#include <cstddef>

namespace graphics_util {

/// What a numeric handle names.
class HandleOwner {
public:
    enum class Kind { graphicsObject, olderObject, other };

    explicit HandleOwner(Kind kind) : kind_(kind) {}
    Kind handleKind() const { return kind_; }

private:
    Kind kind_;
};

/// Selects the handle table. This host has one.
int getContextIndex();

}  // namespace graphics_util

/// A fresh handle. The table does not own `owner`, which may be null to only use a number up.
double new_handle(graphics_util::HandleOwner* owner);
/// Gives a whole number to the owner; false when it is taken.
bool claim_integer_handle(int number, graphics_util::HandleOwner* owner);
/// Does nothing for a number that is no handle.
void destroy_handle(double handle) noexcept;
/// Null when the number names nothing.
graphics_util::HandleOwner* handle2pointer(double handle, int context = 0) noexcept;
int get_max_integer_handle();
/// The handles in use, whole numbers included.
std::size_t count_handles() noexcept;
