/*
 * Holds one table of exposure modes and answers from it which images, title key and usage event
 * belong to a mode name. The dialog's row is built once at start-up from the common list-dialog
 * row. After a mode write, userModeReadAfter adds a second camera read when the mode now set is a
 * user mode, and hands back a function that stores the result in the device record. Modes without
 * a table row still get a usage event and can be shown by their own name.
 */
#include "app/panes/exposure/ExposureMode.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/settingpane/RangeStepper.h"
#include "app/shared/Constants.h"
#include "app/shared/ValueLabels.h"

#include <array>

namespace solvane::settingpane {

namespace {

constexpr std::array kExposureModeReads {modelRead(bridge::setting::ExposureMode)};

// A function, because the common row needs two settings changed before it becomes the constant
// below.
FrameParameters exposureModeRow()
{
    FrameParameters p = listDialogRow(
        "ExposureModeVC", kExposureModeReads, "IDS_EXPOSUREMODEVC_TITLE", Constants::undoEXNotif);
    p.undoObserverAt = ObserverPlace::viewDidLoad;
    // This dialog stays open when the mode can't be set, so the row must say so explicitly.
    p.closesWhenNotSettable = false;
    return p;
}

const FrameParameters kExposureMode = exposureModeRow();

// One mode's entry. The label is the key of every lookup and must equal the camera's own name for
// the mode.
struct ModeRow {
    std::string_view label;
    std::string_view image;
    std::string_view selected;
    std::string_view hover;
    bool sized; // "_150" at the larger display size
    std::string_view titleKey;
    std::int32_t usage;
};

// Scene and effects have one size of image.
constexpr ModeRow kRows[] = {
    {ExposureModeType::Program, "Icon_P", "black_icon_P", "hover_icon_P", true, "IDS_EXPOSUREMODEVC_PROGRAM_TITLE",
        13103},
    {ExposureModeType::SpeedPriority, "Icon_S", "black_icon_S", "hover_icon_S", true,
        "IDS_EXPOSUREMODEVC_SPEEDPRIORITY_TITLE", 13102},
    {ExposureModeType::AperturePriority, "Icon_A", "black_icon_A", "hover_icon_A", true,
        "IDS_EXPOSUREMODEVC_APERTUREPRIORITY_TITLE", 13101},
    {ExposureModeType::Manual, "Icon_M", "black_icon_M", "hover_icon_M", true, "IDS_EXPOSUREMODEVC_MANUAL_TITLE",
        13100},
    {ExposureModeType::UserMode1, "Icon_U1", "black_icon_U1", "hover_icon_U1", true, "IDS_EXPOSUREMODEVC_U1_TITLE",
        13105},
    {ExposureModeType::UserMode2, "Icon_U2", "black_icon_U2", "hover_icon_U2", true, "IDS_EXPOSUREMODEVC_U2_TITLE",
        13106},
    {ExposureModeType::UserMode3, "Icon_U3", "black_icon_U3", "hover_icon_U3", true, "IDS_EXPOSUREMODEVC_U3_TITLE",
        13107},
    {ExposureModeType::Auto, "Icon_Auto_camera", "black_icon_Auto_camera", "hover_icon_AUTO", true,
        "IDS_EXPOSUREMODEVC_AUTO_TITLE", 13104},
    {ExposureModeType::Scene, "icon_SCENE", "icon_SCENE_black", "hover_icon_SCENE", false,
        "IDS_EXPOSUREMODEVC_SCENE_TITLE", 13108},
    {ExposureModeType::Effects, "icon_Effect", "icon_Effect_black", "hover_icon_EFFECT", false,
        "IDS_EXPOSUREMODEVC_EFFECT_TITLE", 13108},
};
// Counts a mode without a row, such as "Portrait", under the same event as scene and effects.
constexpr std::int32_t kOtherModeUsage = 13108;

// Gives the first match, or null for a mode without a row; every caller has to handle the null.
// The pointer refers to the constant table and stays valid.
const ModeRow* rowOf(std::string_view name)
{
    for (const ModeRow& r : kRows)
        if (r.label == name)
            return &r;
    return nullptr;
}

} // namespace

const FrameParameters& exposureModeDialog()
{
    return kExposureMode;
}

ExposureModeFace exposureModeFace(std::string_view name, bool view150)
{
    const ModeRow* r = rowOf(name);
    if (!r)
        return {};
    // Both conditions are needed: at the larger size Program asks for its large images, while
    // Scene keeps its single size, since a larger one isn't in its row.
    const bool big = view150 && r->sized;
    return {sizedImage(r->image, big), sizedImage(r->selected, big), sizedImage(r->hover, big)};
}

std::string_view exposureModeTitleKey(std::string_view name)
{
    const ModeRow* r = rowOf(name);
    return r ? r->titleKey : std::string_view {};
}

std::string exposureModeSubTitle(const bridge::TitleList* list, std::int32_t index,
    const std::function<std::string(std::string_view)>& text)
{
    // The null test must come first, as the size is read from the list. The size is made signed so
    // that it compares correctly with an index that may be negative.
    if (!list || index < 0 || index >= static_cast<std::int32_t>(list->size()))
        return {};
    const std::string& name = (*list)[static_cast<std::size_t>(index)];
    const std::string_view key = exposureModeTitleKey(name);
    // The text function is called only with a real key; a mode outside the table shows the
    // camera's name as it is.
    return key.empty() ? name : text(key);
}

std::int32_t exposureModeUsageEvent(std::string_view name)
{
    const ModeRow* r = rowOf(name);
    return r ? r->usage : kOtherModeUsage;
}

std::optional<std::int32_t> userModeSettingOf(std::string_view name)
{
    if (name == ExposureModeType::UserMode1)
        return bridge::setting::UserMode1;
    if (name == ExposureModeType::UserMode2)
        return bridge::setting::UserMode2;
    if (name == ExposureModeType::UserMode3)
        return bridge::setting::UserMode3;
    return std::nullopt;
}

// Works in two steps: the outer function reads from the camera, and the function it returns only
// stores the number in the record. The number is captured by value, so neither the writer nor the
// read values need to live until it is stored.
ReadAfter userModeReadAfter()
{
    return [](camera::CameraWriter& camera, const std::vector<camera::ReadValue>& values) {
        // Stays -1 when there are no values, no list, an index outside the list or a mode that is
        // not a user mode; no capability is read then.
        std::int32_t user = -1;
        if (!values.empty() && values.front().list) {
            // The first value is the mode's own read: its list holds the names and its value is
            // the current index. With UserMode2 at index 5 and a value of 5, the capability read
            // is the one for UserMode2.
            const bridge::TitleList& list = *values.front().list;
            const std::int32_t i = values.front().value;
            if (i >= 0 && i < static_cast<std::int32_t>(list.size()))
                if (const auto n = userModeSettingOf(list[static_cast<std::size_t>(i)]))
                    user = camera.getUnsignedIntCapability(*n);
        }
        // Stores the -1 as well, so that leaving a user mode clears the value recorded for it.
        return std::function<void(bridge::DeviceDetails&)>(
            [user](bridge::DeviceDetails& d) { d.edit().exposure().userModeValue = user; });
    };
}

} // namespace solvane::settingpane
