#pragma once

#include "SettingWriter.h"

#include "DeviceDetailsTypes.h"

#include <cstdint>
#include <string>

// The camera calls of the menu's commands and of Undo and Redo beyond the
// write road's three kinds, spelt as the bridge's AppController spells them.
// Called on a camera's write queue, never on the main thread.
namespace solvane::menu {

class MenuCamera : public settingpane::SettingWriter {
public:
    virtual bool setRangeCapability(std::int32_t number, double value) = 0;
    virtual bridge::HvTROVRange getRangeCapability(std::int32_t number) = 0;
    virtual bool setSkinToneBalanceDataSet(const bridge::HVSkinToneBalanceDataSet& dataSet) = 0;
    virtual bridge::HVSkinToneBalanceDataSet getSkinToneBalanceDataSet(std::uint32_t mode) = 0;
    virtual bool setStringStepCapability(std::int32_t number, double steps, std::uint32_t direction) = 0;
    virtual bridge::HvTROVStringStep getStringStepCapability(std::int32_t number) = 0;
    virtual bool SetSavePath(const std::string& imageFolder, const std::string& movieFolder, bool movieFolderUsed) = 0;
};

} // namespace solvane::menu
