#include "CSLPeripherals.h"

namespace csl {

Peripherals& peripherals()
{
    static Peripherals instance;
    return instance;
}

void resetPeripherals()
{
    peripherals() = Peripherals{};
}

} // namespace csl
