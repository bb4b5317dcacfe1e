/*
 * Builds a new camera model on each call, with its own lists, so a test can change what it gets
 * without touching another's; fields not set here keep the model's defaults.
 */
#pragma once

#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/panes/shutter/ShutterPaneRules.h"

#include <memory>
#include <string>

// A connected camera at M, 1/250, F5.6, ISO 100 with nothing running.
inline std::shared_ptr<solvane::bridge::DeviceDetails> idleCamera(const std::string& name)
{
    using namespace solvane::bridge;
    auto d = std::make_shared<DeviceDetails>();
    d->Name = std::make_shared<std::string>(name);
    d->focus().lensType = 1;
    d->specialShooting().specialShootingModeCurrentIndex = -1;
    d->exposure().userModeValue = -1;
    d->exposure().shutterSettingsArray
        = std::make_shared<KeyedList>(KeyedList {{{"shutterIndexKey", "3"}, {"shuttervalueKey", "1/250"}}});
    // Equals the entry's "shutterIndexKey" of "3", not its place in the list, which holds one
    // entry and so ends at position 0.
    d->exposure().shutterSettingCurrentIndex = 3;
    // This list and the next two hold one title each, and their current indexes are left as the
    // model starts them.
    d->exposure().exposureSettingsArray = std::make_shared<TitleList>(TitleList {"M"});
    d->exposure().apertureSettingsArray = std::make_shared<TitleList>(TitleList {"5.6"});
    d->exposure().isoSettingsArray = std::make_shared<TitleList>(TitleList {"100"});
    d->image().selectedSlotValue = 3;
    return d;
}
