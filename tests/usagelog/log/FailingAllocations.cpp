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

// Every form of the plain operators is replaced, so each block is taken and
// given back by the same pair (the aligned forms stay the library's own).
void* operator new(std::size_t size)
{
    if (size >= failingFrom)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

// Out of line, so the compiler does not pair the inlined free with a new.
[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    operator delete(p);
}

void operator delete[](void* p) noexcept
{
    operator delete(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    operator delete(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    operator delete(p);
}
