#pragma once

#include "platform/PlatformExport.h"

#include <string_view>

// Text compared as the user reads it rather than byte by byte.
namespace platform::text {

// Whether two UTF-8 texts are the same text: equal once both are put in
// canonical decomposition, so a letter with a combining mark matches its
// precomposed form; with `ignoreCase`, also after full case folding. Bytes
// that are not UTF-8 match nothing.
SLV_PLATFORM_API bool sameText(std::string_view text, std::string_view other, bool ignoreCase);

} // namespace platform::text
