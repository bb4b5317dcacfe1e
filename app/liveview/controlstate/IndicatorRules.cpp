/*
 * Maps status numbers to a shown flag and an image name, from the arguments alone. The hidden
 * battery symbol overrides every status. The names are string literals, so the views in the result
 * stay valid after the call.
 */
#include "app/liveview/controlstate/IndicatorRules.h"

namespace solvane::liveview::controlstate {

IndicatorLook hdmiRecLook(bool batteryHidden, int status)
{
    if (batteryHidden)
        return {false, {}};
    if (status == 1)
        return {true, "LV_Still_Info_Stby"};
    if (status == 2)
        return {true, "LV_Still_Info_Rec"};
    // Another status hides the indicator but still names the standby image.
    return {false, "LV_Still_Info_Stby"};
}

IndicatorLook temperatureLook(bool batteryHidden, int status)
{
    if (batteryHidden)
        return {false, {}};
    switch (status) {
    case 1:
        return {true, "LV_Still_Info_Low"};
    case 2:
        return {true, "LV_Still_Info_Middle"};
    case 3:
    case 4: // the countdown to a shut-down shows as high
        return {true, "LV_Still_Info_High"};
    default:
        return {false, "LV_Still_Info_Low"};
    }
}

IndicatorLook liveViewWBLook(bool batteryHidden, bool viewMode, int status, bool hasCamera, int viewModeIndex)
{
    // The shown flag is settled before the camera test, so without a camera only the image is left
    // empty.
    IndicatorLook look {!batteryHidden && (viewMode || status == 1), {}};
    if (!hasCamera)
        return look;
    if (viewMode)
        look.image = viewModeIndex == 0 ? "LV_Still_Info_ViewMode_Shooting" : "LV_Still_Info_ViewMode_Viewing";
    else
        look.image = "LV_Still_Info_LVWB";
    return look;
}

} // namespace solvane::liveview::controlstate
