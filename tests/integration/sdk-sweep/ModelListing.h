#pragma once
// The capabilities a simulated camera model lists in its configuration block.
#include <cstdint>
#include <set>
#include <string>

// The identifiers listed by the model file (a file name under the models
// folder, such as "Y20.json"); a name the module does not know is added to
// `unknown`, a file that cannot be read to `error`.
std::set<uint32_t> listedCapabilityIds(const std::string& file, std::string& unknown, std::string& error);
