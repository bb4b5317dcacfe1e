#pragma once

#include <functional>
#include <string>
#include <string_view>

// Display texts that default records store (the transfer-application entries).
// The shell installs the language file's lookup at launch; until then, and for
// a key the file lacks, the key itself is the text.
namespace solvane::settings {

using TextLookup = std::function<std::string(std::string_view key)>;

void setTextLookup(TextLookup lookup);
std::string localizedText(std::string_view key);

inline constexpr std::string_view kTransferDoNothingKey = "IDS_OPTIONWINDOW_TRANSFER_OPTION_DONOTHING";
inline constexpr std::string_view kTransferSelectAppKey = "IDS_OPTIONWINDOW_TRANSFER_OPTION_SELECTAPP";

} // namespace solvane::settings
