#pragma once

#include <cstdlib>

// A fuzz target's invariant: stop hard so the fuzzer keeps the input.
#define PTP_FUZZ_CHECK(condition) \
  do {                            \
    if (!(condition)) std::abort(); \
  } while (0)
