#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/ListDialogs.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The look-profile dialog: one dialog over two settings (the look profile,
// on each side, and the HLG look profile while the HLG tone mode is used),
// its groups, which rows a group shows, the rows' titles and the table's
// height, without widgets.
namespace solvane::settingpane {

const FrameParameters& lookProfileRow(bool hlg);

// The group of a label by its first character: 0 default, 1 creative, 2
// custom (the digits 2 and 3), the digit itself for other digits, 7 for no digit.
std::int32_t lookProfileGroup(std::string_view label);
// Outside HLG a row shows in its own group only, a custom slot only with a name.
bool lookProfileRowShown(std::string_view label, std::int32_t group, bool hlg);

// The keys of the drop-down's groups: the HLG one in HLG mode; otherwise the
// default and creative ones and, when a custom slot has a name, the custom
// one; none without a camera or with an empty list.
std::vector<std::string_view> lookProfileGroupKeys(const bridge::TitleList* list, bool hlg);

// A row's title: the custom group shows the label without its digit; every
// other row the label's title.
std::string lookProfileRowTitle(std::string_view label, std::int32_t group, bool hlg,
    const std::function<std::string(std::string_view)>& titleOf);

// The table's height in points for the rows shown; 10 without a camera.
double lookProfileTableHeight(const bridge::TitleList* list, std::int32_t group, bool hlg, bool view150);

// The stack view's width for a group title `textWidth` wide beside a
// drop-down frame whose left edge is `frameX`: a title that does not fit
// widens it to the title's need (never narrowing it then); one that fits sets
// the plain width. In the layout's own units.
double lookProfileStackWidth(double textWidth, double frameX, double current, bool view150);

// The revert's index: the one captured at load, none when none was (-1):
// a revert then writes nothing instead of an index outside every list.
std::optional<std::int32_t> lookProfileRevertTarget(std::int32_t captured);

} // namespace solvane::settingpane
