#pragma once
// The simulated camera on one road, and the facade's view of it.
#include "CHvQK2DeviceControl.h"
#include "SimulatedCamera.h"

// The first camera the facade's source list holds once `enumerate` has run,
// waiting up to 20 s for it; -1 when none appears.
template <class Enumerate>
int32_t firstListedSource(IHvQK2DeviceControl* facade, Enumerate enumerate)
{
    using namespace std::chrono_literals;
    int32_t id = -1;
    transporttest::pumpUntil(
        [&] {
            if (!enumerate()) {
                return false;
            }
            auto* iterator = facade->GetSourceIterator();
            if (iterator != nullptr && iterator->GetCount() > 0) {
                iterator->First();
                id = static_cast<int32_t>(iterator->GetID());
            }
            if (iterator != nullptr) {
                iterator->Release();
            }
            return id >= 0;
        },
        20s);
    return id;
}
