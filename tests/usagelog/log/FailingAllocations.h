#pragma once

// Allocations of a given size or more fail while one of these lives: the
// test programs that link FailingAllocations.cpp replace the global
// operator new with one that can fail on request.
#include <cstddef>

namespace testsupport {

class FailingLargeAllocations {
public:
    explicit FailingLargeAllocations(std::size_t size);
    ~FailingLargeAllocations();
    FailingLargeAllocations(const FailingLargeAllocations&) = delete;
    FailingLargeAllocations& operator=(const FailingLargeAllocations&) = delete;
};

} // namespace testsupport
