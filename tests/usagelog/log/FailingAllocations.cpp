#include "FailingAllocations.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> failingFrom {SIZE_MAX};

} // namespace

namespace testsupport {

FailingLargeAllocations::FailingLargeAllocations(std::size_t size)
{
    failingFrom = size;
}

FailingLargeAllocations::~FailingLargeAllocations()
{
    failingFrom = SIZE_MAX;
}

} // namespace testsupport

void* operator new(std::size_t size)
{
    if (size >= failingFrom)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Out of line, so the compiler does not pair the inlined free with a new.
[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
