#pragma once

// The records, constants and functions that cross between Tavmod and Solvane.
#include <cstdint>
