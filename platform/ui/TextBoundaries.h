#pragma once

#include "platform/ui/UiExport.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// The characters of UTF-8 text as the user perceives them (extended grapheme
// clusters), each as its own UTF-8 text.
SLV_UI_API std::vector<std::string> graphemes(std::string_view utf8);

} // namespace platform::ui
