#pragma once
// The model bit: one bit per camera model the module knows by name (two
// models also by firmware variant), 64 for every other model.
#include <cstdint>
#include <string_view>

inline constexpr uint32_t kModelBitUnknown = 64;

void ModelNameToModelBit(std::string_view modelName, std::string_view version, uint32_t& modelBit);
uint32_t ModelNameToModelBit(std::string_view modelName, std::string_view version);
