#pragma once
// Reader of the model-layer configuration "TrovLayer.config": for each
// camera model its capabilities with their rules, its live-view header size
// and its support value. Component 20 of the control service; when a camera
// connects, setConnectedCameraName selects the model entry the rest of the
// module reads.
#include "IHVRefrenceObj.h"
#include "TrovCapabilityEntry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct TrovModelEntry {
    uint32_t modelBit = 0;
    int32_t support = 0;
    std::string name;
    std::string version;  // empty when the model has no version element
    uint32_t liveViewHeaderSize = 0;
    std::vector<TrovCapabilityEntry> capabilities;
};

class CHVTrovConfigFileReadWrite : public IHVRefrenceObj {
public:
    static constexpr const char* kFileName = "TrovLayer.config";
    static constexpr uint32_t kDefaultLiveViewHeaderSize = 512;
    // Far above any real configuration; a larger file is refused unread.
    static constexpr uint32_t kMaxFileSize = 16u * 1024u * 1024u;

    CHVTrovConfigFileReadWrite();
    ~CHVTrovConfigFileReadWrite() override;

    // Reads the file from the Resources folder (or the path set below) and
    // parses it: 0 when the whole file parsed, 1 otherwise.
    int32_t InitializeAllReferences();
    int32_t Initialize() override { return InitializeAllReferences(); }

    // Splits the text into model blocks and parses each; true when all parse.
    // Models before a failing block stay in the list.
    bool xml_Parser(std::string_view text);
    // Parses one block ("<model:" to one character past "</model>").
    bool model_Parser(std::string_view block);

    // Selects the entry of the named camera, else "Default", else nothing.
    void setConnectedCameraName(const std::string& name, const std::string& version);
    void GetConnectedCameraNameAndVersion(std::string& name, std::string& version) const;
    // Stays valid until the reader is destroyed, also across later selections.
    const std::vector<TrovCapabilityEntry>& GetModelCapList() const;
    uint32_t GetLiveViewHeaderSize() const;
    int32_t GetSupportLevel() const;

    void setFilePath(std::filesystem::path path) { m_path = std::move(path); }
    const std::filesystem::path& filePath() const { return m_path; }
    const std::vector<TrovModelEntry>& models() const { return m_models; }

private:
    using CapabilityList = std::vector<TrovCapabilityEntry>;

    std::filesystem::path m_path;
    std::vector<TrovModelEntry> m_models;

    // The selection is read from other threads (live-view prefetch, capability
    // initialisation) while a connect may replace it.
    mutable std::mutex m_selectionMutex;
    std::string m_cameraName;
    std::string m_cameraVersion;
    std::shared_ptr<const CapabilityList> m_selected;
    // Earlier selections stay alive so that references handed out remain valid.
    std::vector<std::shared_ptr<const CapabilityList>> m_retired;
    uint32_t m_liveViewHeaderSize = kDefaultLiveViewHeaderSize;
    int32_t m_support = 0;
};
