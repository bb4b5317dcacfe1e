#pragma once

#include <span>
#include <string_view>

// A dialog's fixed table from value labels to texts (keys, captions).
namespace solvane::settingpane {

struct LabelText {
    std::string_view label;
    std::string_view text;
};

// The text of `label` (whole, case-sensitive, first row that matches); empty
// for a label outside the table ("Unknown", "--").
constexpr std::string_view textOfLabel(std::span<const LabelText> rows, std::string_view label)
{
    for (const LabelText& r : rows)
        if (r.label == label)
            return r.text;
    return {};
}

} // namespace solvane::settingpane
