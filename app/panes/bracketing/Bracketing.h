#pragma once

#include "app/panes/bracketing/BracketingGraph.h"

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/OnOffPair.h"
#include "app/panes/settingpane/PopUpRow.h"
#include "app/panes/settingpane/RadioRowList.h"

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The auto-bracketing dialog's rows and decisions, without widgets: the kind
// (74) as radio rows, the switch (73), the number of shots (75, or 76 for SHB
// bracketing) and the step (78 exposure, 79 white balance, 80 SHB level) as
// pop-ups over the camera's lists, and the frame graph of what is set.
namespace solvane::settingpane {

enum class BracketingKind { exposure, whiteBalance, shb };

// The dialog's own row is the kind's; each other setting has a row of its
// own with the same undo notification. Null for a number outside the dialog.
const FrameParameters& autoBracketingDialog();
const FrameParameters* bracketingRow(std::int32_t setting);

// The current kind; exposure for any label but the two named ones.
BracketingKind bracketingKind(const bridge::DeviceDetails& d);

// Titles: the kind with three spaces before it; the shots by kind (the
// one-sided ones have white-balance keys of their own); SHB levels. A label
// outside a table: empty, but an SHB value shows as it stands.
std::string bracketingKindTitle(std::string_view label, const std::function<std::string(std::string_view)>& text);
std::string bracketingShotsTitle(
    std::string_view label, BracketingKind kind, const std::function<std::string(std::string_view)>& text);
std::string shbLevelTitle(std::string_view label, const std::function<std::string(std::string_view)>& text);

// The row a drop-down's choice writes, by the kind the camera names at the
// choice; none without a camera or without a kind list.
enum class BracketingPopUp { shots, step };
const FrameParameters* bracketingPopUpRow(const bridge::DeviceDetails* d, BracketingPopUp popUp);

// The shots a number-of-shots value takes (0 for none or a label no table knows).
std::int32_t bracketingShotCount(std::string_view label);

// What the refresh asks of the application besides the model. Required: the
// program's wiring implements it, a test's fake says what it answers.
class BracketingFacts {
public:
    virtual ~BracketingFacts() = default;
    // May the setting (an application setting number) be set on the camera now.
    virtual bool canSet(std::int32_t setting) = 0;
    virtual bool shootingGoing() = 0;
};

// The step section's title of the exposure kinds, also the one it opens on.
inline constexpr std::string_view kCorrectionWidthTitleKey = "IDS_AUTOBRACKETINGVC_CORRECTIONWIDTH_TITLE";

struct BracketingLook {
    bool hasModel = false;
    std::vector<RadioRow> kinds;
    bool kindsEnabled = false;
    OnOffLook onOff;
    std::optional<bool> onEnabled; // none without a camera: ON keeps what it shows
    std::int32_t shotsSetting = 0;
    std::int32_t stepSetting = 0;
    PopUpRowContent shots;
    PopUpRowContent steps;
    // The zero-shot entry of the shots list, hidden but kept in place.
    std::optional<std::int32_t> hiddenShot;
    // None: as they are (an empty kind list).
    std::optional<bool> shotsEnabled;
    std::optional<bool> stepsEnabled;
    // None: as it is (no camera, or an empty kind list).
    std::optional<std::string_view> stepTitleKey;
    std::string_view stepWidthTitleKey = "IDS_AUTOBRACKETINGVC_INCREMENT_TITLE";
    // None: the graph keeps what it shows (a list without a current value).
    std::optional<FrameGraph> graph;
};
// `labelShots`: the shot count the SHB level's label goes by, the one a
// refresh pass started with before it recounted; unset, the model's.
BracketingLook bracketingLook(const bridge::DeviceDetails* d, BracketingFacts& facts,
    const std::function<std::string(std::string_view)>& text, std::optional<std::int32_t> labelShots = std::nullopt);

// The model's shot count from its current number-of-shots value, and the
// release count from it while bracketing is on.
void applyBracketingShotCount(bridge::DeviceDetails& d);

} // namespace solvane::settingpane
