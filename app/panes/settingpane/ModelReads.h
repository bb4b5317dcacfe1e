#pragma once

#include "app/camera/CameraRoad.h"

#include "app/model/AppSettings.h"

// The re-read of a setting as its row of the settings table gives it, for the
// dialogs' constant rows. Apart from app/camera/RoadItem.h, so that only the
// files that build reads from the table rebuild when a row changes.
namespace solvane::settingpane {

// The re-read of a setting as its table row gives it: its kind and fields.
constexpr camera::ModelRead modelRead(std::int32_t setting)
{
    const bridge::SettingRow& row = *bridge::findSetting(setting);
    const camera::ValueKind kind = row.kind == bridge::SettingKind::Bool ? camera::ValueKind::boolean
        : row.kind == bridge::SettingKind::Unsigned              ? camera::ValueKind::unsignedInt
        : row.kind == bridge::SettingKind::Range                 ? camera::ValueKind::rangeIndex
                                                                 : camera::ValueKind::enumIndex;
    return {setting, kind, row.value, row.list, row.range};
}

} // namespace solvane::settingpane
