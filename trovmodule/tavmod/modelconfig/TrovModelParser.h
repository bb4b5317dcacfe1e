#pragma once
// The grammar of one model block of "TrovLayer.config", element by element.
// Every problem is logged through the module's log writer; all but three
// end the block with failure.
#include "CHVTrovConfigFileReadWrite.h"

#include <optional>
#include <string_view>

namespace trovconfig {

// Parses one block into `model`; false on the first error that fails it.
bool parseModelBlock(std::string_view block, TrovModelEntry& model);

// The decimal integer at the start of `text` (white space and a sign
// allowed; no digits gives 0), wrapped to 32 bits.
int64_t leadingNumber(std::string_view text);

} // namespace trovconfig
