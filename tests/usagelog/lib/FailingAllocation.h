#pragma once

// Allocations that fail on demand, for the library's out-of-memory paths.
// This header replaces the program's operator new and delete: include it in
// one source file of a test program only.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace ulixtest {

namespace detail {
// Armed on the calling thread only, so other threads allocate as usual.
inline thread_local std::size_t failAt = 0;       // the allocation, counted from 1, that fails
inline thread_local std::size_t counted = 0;
inline thread_local std::size_t failFromBytes = 0; // every allocation of at least this many bytes fails
inline thread_local bool failed = false;

inline bool refuse(std::size_t bytes)
{
    if (failFromBytes != 0 && bytes >= failFromBytes) {
        failed = true;
        return true;
    }
    if (failAt != 0 && ++counted == failAt) {
        failed = true;
        return true;
    }
    return false;
}
} // namespace detail

// The `nth` allocation of this thread from now on fails, and only that one.
inline void failAllocationNumber(std::size_t nth)
{
    detail::counted = 0;
    detail::failAt = nth;
    detail::failFromBytes = 0;
    detail::failed = false;
}

// Every allocation of this thread of at least `bytes` bytes fails.
inline void failAllocationsFrom(std::size_t bytes)
{
    detail::failAt = 0;
    detail::failFromBytes = bytes;
    detail::failed = false;
}

// Allocations succeed again; true when an armed failure happened.
inline bool allowAllocations()
{
    detail::failAt = 0;
    detail::failFromBytes = 0;
    return detail::failed;
}

inline void* allocate(std::size_t bytes) noexcept
{
    if (detail::refuse(bytes))
        return nullptr;
    return std::malloc(bytes == 0 ? 1 : bytes);
}

} // namespace ulixtest

// The replacements below allocate with malloc and release with free; the
// compiler, seeing through them, takes that for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t bytes)
{
    if (void* p = ulixtest::allocate(bytes))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t bytes)
{
    return operator new(bytes);
}

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    return ulixtest::allocate(bytes);
}

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    return ulixtest::allocate(bytes);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

#pragma GCC diagnostic pop
