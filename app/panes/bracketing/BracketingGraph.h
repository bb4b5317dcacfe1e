#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The bracketing dialog's frame graph: nine positions, 0 to 8 from the left,
// 4 the metered shot; left of it the plus side ("+", white balance "B"),
// right of it the minus side ("-", "A"). Each position holds a value label
// and its place in the shooting order, or "NA" for no shot there. The labels
// come from the step and number-of-shots tables (BracketingSteps.def,
// BracketingShots.def, ShbGraph.def); a value no table knows leaves the graph
// empty rather than failing.
namespace solvane::settingpane {

inline constexpr std::string_view kNoShot = "NA";
inline constexpr int kGraphPositions = 9;
inline constexpr int kGraphCentre = 4;

struct FrameGraph {
    FrameGraph();
    // correctionStepsWidthArray and shotingOrderArray, by position.
    std::array<std::string, kGraphPositions> values;
    std::array<std::string, kGraphPositions> orders;
    bool empty() const;
    friend bool operator==(const FrameGraph&, const FrameGraph&) = default;
};

// What a graph label shows for an entry: "NA" as the empty text, every other
// entry as it stands (" 0" keeps its blank).
std::string_view shownText(std::string_view entry);

// Exposure or white-balance bracketing: `shots` a number-of-shots value
// ("Minus_2" … "Both_9"), `step` a step value ("0.3" … "3.0", "1" … "3").
FrameGraph exposureGraph(std::string_view shots, std::string_view step, bool whiteBalance, std::int32_t order);

// SHB bracketing: `shots` an SHB number-of-shots value ("2" … "5 Max ExHi2"),
// `level` the current SHB level; the five-shot graph follows the levels the
// camera offers (`offered`; null while no camera is connected). Labels are
// the texts of the levels' keys.
FrameGraph shbGraph(std::string_view shots, std::string_view level, const std::vector<std::string>* offered,
    const std::function<std::string(std::string_view key)>& text);

// The key of an SHB level's title; empty for a level outside the table.
std::string_view shbLevelKey(std::string_view level);
inline constexpr std::string_view kShbOffKey = "IDS_SHBBRACKETINGVC_STEPS_OFF";

} // namespace solvane::settingpane
