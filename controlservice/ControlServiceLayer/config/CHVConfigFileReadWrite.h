#pragma once
// Reader of "RangeValue.config": the allowed values of camera settings by
// (model, version) section and capability id. Component 15 of the control
// service; read once at initialisation, then read-only.
#include "IHVRefrenceObj.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using RangeValueData = std::variant<std::monostate, RangeValueRange, RangeValueIntList, RangeValueStringList,
                                    RangeValueFloatList, RangeValueEvList, RangeValueNamedEnumEV,
                                    RangeValueNamedEnum, RangeValueSpotWBList>;

struct RangeValueEntry {
    int32_t capabilityId = 0;
    int32_t kind = 0;
    std::unique_ptr<RangeValueData> values;        // null when the file gives none
    std::unique_ptr<RangeValueData> defaultValue;  // null when the file gives none
};

struct RangeValueSection {
    std::string modelName;
    std::string versionName;
    std::vector<RangeValueEntry> entries;
};

class CHVConfigFileReadWrite : public IHVRefrenceObj {
public:
    static constexpr const char* kFileName = "RangeValue.config";
    // Far above any real configuration; a larger file is refused unread.
    static constexpr uint32_t kMaxFileSize = 16u * 1024u * 1024u;

    CHVConfigFileReadWrite();
    ~CHVConfigFileReadWrite() override;

    // Reads the file from the Resources folder (or the path set below) and
    // parses it. 0 on success; 1 when the file is missing, empty, unreadable
    // or its model tags are broken.
    int32_t InitializeAllReferences();
    int32_t Initialize() override { return InitializeAllReferences(); }

    // Parses configuration text (what InitializeAllReferences does after
    // reading the file); 0 or 1 as above. Replaces what was parsed before.
    int32_t ParseText(std::string_view text);

    bool isDeviceExistsInConfig(const char* modelName, const char* versionName) const;
    // The values of one capability in one section; null when none match.
    // The result's pointers stay valid as long as this object.
    std::unique_ptr<RangeValueResult> FindCapabilityValues(const char* modelName, const char* versionName,
                                                           int32_t capabilityId) const;
    void ClearModelEntries();

    // Reads this file instead of the one in the Resources folder.
    void setFilePath(std::filesystem::path path) { m_path = std::move(path); }
    const std::filesystem::path& filePath() const { return m_path; }
    const std::vector<RangeValueSection>& sections() const { return m_sections; }

private:
    std::filesystem::path m_path;
    std::vector<RangeValueSection> m_sections;
};
