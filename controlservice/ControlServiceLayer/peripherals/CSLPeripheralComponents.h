#pragma once
// Puts the peripheral components into the layer: the creators of registry
// components 2 (client list), 15 (range values), 16 (log file) and 20
// (model layer), the log sink, and the hooks of csl::Peripherals (client
// list, configuration callbacks, log level, image saving). Runs once when
// the library is loaded; tests that reset the hooks call it again.
#include <cstdint>

#include "HvTROVSdk.h"

namespace csl {

void installPeripheralComponents();

// The procedures the layer registers with the module and the image object.
RangeValueResult* getCapabilityValues(const char* section, const char* subSection, uint32_t capabilityId);
void* getModelCapList();
uint64_t isDeviceFullySupportedAnswer();
int32_t CSImageDataProc(void* accumulator, void* dataInfo, void* data, uint32_t dataKind, uint32_t value1,
                        uint32_t value2);
int32_t CSDataProgressProc(uint32_t command, uint32_t parameter, void* reference, uint32_t done, uint32_t total);

} // namespace csl
