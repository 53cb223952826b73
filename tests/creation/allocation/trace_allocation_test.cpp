// A program of its own, since replacing operator new takes some of the sanitizers' checks away.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include <corvana/diagnostic_logger.h>

#include "objects/function_trace.h"

// Counts calls, not bytes, and is never reset, so a reader compares two readings.
static std::size_t allocationCount = 0;

// The throwing form below calls this one, so an allocation by either form is counted once. Memory
// from malloc must go back through free, as the replaced operator delete does.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocationCount;
    return std::malloc(size);
}

void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

namespace vqbuiltins {
namespace {

std::size_t allocationsOfAScope() {
    const std::size_t before = allocationCount;
    { const FunctionTraceScope trace(vqfigureChannel, "a signature too long for a string's own buffer"); }
    return allocationCount - before;
}

TEST(FunctionTraceCost, OnlyAnActiveScopeAllocates) {
    EXPECT_EQ(allocationsOfAScope(), 0U);
    foundation::log::setChannelFlags("vq::performance::vqfigure", 0x20);
    EXPECT_GT(allocationsOfAScope(), 0U);
    // Every bit but 0x20 is set here, so the zero that follows shows that this one bit decides,
    // not just any nonzero flags.
    foundation::log::setChannelFlags("vq::performance::vqfigure", ~0x20U);
    EXPECT_EQ(allocationsOfAScope(), 0U);
}

}  // namespace
}  // namespace vqbuiltins
