/*
 * Turns stored hue and brightness values into slider positions, label texts and changed copies of
 * a data set, and holds the dialog's frame parameters. Nothing here writes to the camera or the
 * model: withHue and withBrightness hand back an altered copy, and the caller decides what becomes
 * of it. The offset of 6 in skinTonePosition must stay the inverse of skinToneStored and fit
 * kSkinToneSteps.
 */
#include "app/panes/specialshooting/SkinTone.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/model/SettingNumbers.h"
#include "app/panes/settingpane/LabelTable.h"
#include "app/panes/settingpane/RadioRowList.h"
#include "app/shared/Constants.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace solvane::settingpane {

namespace {

constexpr std::array kReads {modelRead(bridge::setting::SkinToneBalance)};
FrameParameters skinToneRow()
{
    FrameParameters p
        = listDialogRow("SkinToneBalanceVC", kReads, "IDS_SKINTONEVC_TITLE", Constants::undoSkinToneBlanceNotif);
    // Hue and brightness have their own undo entries: the dialog redraws for them too.
    p.otherUndoNotification = Constants::undoSkinToneBlanceDataSetNotif;
    return p;
}
const FrameParameters kSkinTone = skinToneRow();

std::string oneDecimal(const char* pattern, float v)
{
    char buf[32];
    // The pattern must take exactly one double; a text longer than 31 characters is cut, with its
    // terminator kept.
    std::snprintf(buf, sizeof buf, pattern, static_cast<double>(v));
    return buf;
}

bool onScale(std::int32_t position)
{
    return position >= 0 && position < kSkinToneSteps;
}

} // namespace

const FrameParameters& skinToneBalanceDialog()
{
    return kSkinTone;
}

std::string skinToneModeTitle(std::string_view label, const std::function<std::string(std::string_view)>& text)
{
    static constexpr LabelText kKeys[] = {
        {"Mode1", "IDS_SKINTONEVC_MODE1"},
        {"Mode2", "IDS_SKINTONEVC_MODE2"},
        {"Mode3", "IDS_SKINTONEVC_MODE3"},
        {"Off", "IDS_SKINTONEVC_OFF"},
    };
    return indentedTitle(textOfLabel(kKeys, label), text);
}

std::optional<std::int32_t> skinTonePosition(std::int32_t stored)
{
    // Stored -6, 0 and 6 give positions 0, 6 and 12; a stored 7 gives 13, which is off the scale.
    const std::int32_t p = stored + 6;
    return onScale(p) ? std::optional<std::int32_t>(p) : std::nullopt;
}

std::string hueText(std::int32_t stored)
{
    // Dividing as float keeps the half: 3 gives "Y1.5" and -3 gives "M1.5", the letter standing in
    // for the sign.
    const float h = static_cast<float>(stored) / 2.0f;
    return h >= 0 ? oneDecimal("Y%.1f", h) : oneDecimal("M%.1f", std::fabs(h));
}

std::string brightnessText(std::int32_t stored)
{
    return oneDecimal("%.1f", static_cast<float>(stored) / 2.0f);
}

std::optional<bridge::HVSkinToneBalanceDataSet> withHue(const bridge::HVSkinToneBalanceDataSet& set, std::int32_t position)
{
    if (!onScale(position))
        return std::nullopt;
    // The copy keeps the brightness and the mode; position 9 stores a hue of 3.
    bridge::HVSkinToneBalanceDataSet s = set;
    s.lHue = skinToneStored(position);
    return s;
}

std::optional<bridge::HVSkinToneBalanceDataSet> withBrightness(
    const bridge::HVSkinToneBalanceDataSet& set, std::int32_t position)
{
    if (!onScale(position))
        return std::nullopt;
    bridge::HVSkinToneBalanceDataSet s = set;
    s.lBrightness = skinToneStored(position);
    return s;
}

} // namespace solvane::settingpane
