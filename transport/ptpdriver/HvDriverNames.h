#pragma once

// Names of the driver's commands, result codes and origins, for logs.

#include <cstdint>
#include <string>

namespace hvdriver {

// "HVD_SEL_OPEN_DRIVER" and so on; "HVD UNKNOWN SELECTOR <n>" for any other number.
std::string hvdSelectorName(std::uint32_t selector);
// The lower half of a result: "HVD_INF_BUSY", "HVD_ERR_NODEVICE", ...; "HVD UNKNOWN CODE <n>" otherwise.
std::string hvdCodeName(std::uint32_t code);
// The upper half of a result: "HVD_CODE_DRIVER", ...; "HVD UNKNOWN CODE <n>" otherwise.
std::string hvdOriginName(std::uint32_t origin);

} // namespace hvdriver
