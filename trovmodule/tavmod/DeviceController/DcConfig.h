#pragma once

// "DC_PTP_Config.config": per camera model and firmware version, the property
// records by selector, operation code overrides and how to tell the firmware
// version. Parsed into DcModelConfigList; a session open selects one entry.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DcSession;

struct PropConvEntry {
    uint32_t ulDcValue = 0;
    std::string dcText;
    int64_t llPtpValue = 0;
    std::string ptpText;
};

struct DcPropConfigRecord {
    uint16_t usPropSel = 0;
    uint32_t ulPtpCode = 0;
    uint16_t usPropKind = 0;
    int32_t lDefault = 0;
    int32_t lMinimum = 0;
    int32_t lMaximum = 0;
    uint8_t bSettable = 0;
    uint8_t bReserved = 0;
    uint16_t usDataTypeCode = 0;
    uint16_t usOpCode = 0;
    std::vector<PropConvEntry> conversions;
};

struct DcModelConfig {
    uint32_t ulCameraModel = 0;
    std::vector<DcPropConfigRecord> records;
    std::map<std::string, uint16_t> commandMap;
    std::string chModelName;
    std::string chModelVersion;
    uint16_t defaultCodeSelector = 0;
    std::map<int64_t, std::string> DCCodeDefaultMap;
    std::map<int32_t, std::string> PTPVendorCmdVersionMap;
};

bool LoadConfigFile(const char* path);
bool ParseConfigFile(std::string text);
bool ParseModelConfigFile(std::string_view block);
bool DcModelNameToBit(std::string_view name, uint32_t& modelBit, std::string& nameField);
bool SelectDcModelConfig(uint32_t modelBit, const char* modelName, DcSession* session, uint32_t startIndex,
                         bool preOpen);
void ClearDcModelConfigs();

// The parsed entries and the current selection. Entries are shared, so a
// reload never leaves the selection pointing at freed records.
const std::vector<std::shared_ptr<DcModelConfig>>& DcModelConfigList();
std::shared_ptr<DcModelConfig> CurrentDcModelConfig();
uint32_t CurrentDcModelConfigIndex();
