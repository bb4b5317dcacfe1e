#pragma once

#include "ShutterPaneRules.h"
#include "DeviceDetails.h"

#include <memory>
#include <string>

// A connected camera at M, 1/250, F5.6, ISO 100 with nothing running.
inline std::shared_ptr<solvane::bridge::DeviceDetails> idleCamera(const std::string& name)
{
    using namespace solvane::bridge;
    auto d = std::make_shared<DeviceDetails>();
    d->Name = std::make_shared<std::string>(name);
    d->lensType = 1;
    d->specialShootingModeCurrentIndex = -1;
    d->userModeValue = -1;
    d->shutterSettingsArray = std::make_shared<KeyedList>(KeyedList {{{"shutterIndexKey", "3"}, {"shuttervalueKey", "1/250"}}});
    d->shutterSettingCurrentIndex = 3;
    d->exposureSettingsArray = std::make_shared<TitleList>(TitleList {"M"});
    d->apertureSettingsArray = std::make_shared<TitleList>(TitleList {"5.6"});
    d->isoSettingsArray = std::make_shared<TitleList>(TitleList {"100"});
    d->selectedSlotValue = 3;
    return d;
}
