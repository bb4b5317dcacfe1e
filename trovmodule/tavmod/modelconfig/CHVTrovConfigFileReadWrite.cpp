#include "CHVTrovConfigFileReadWrite.h"

#include "ConfigFileText.h"
#include "HvModuleLog.h"
#include "TrovModelParser.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr const char* kSourceFile = "trovmodule/tavmod/modelconfig/CHVTrovConfigFileReadWrite.cpp";
constexpr int kCategoryInfo = 6;
constexpr std::string_view kModelStart = "<model:";
constexpr std::string_view kModelEnd = "</model>";

template <class... Args>
void logLine(const char* function, int line, const char* format, Args... args)
{
    hvlog::write(format, hvlog::kLevelInfo, kCategoryInfo, kSourceFile, function, line, args...);
}

} // namespace

CHVTrovConfigFileReadWrite::CHVTrovConfigFileReadWrite()
    : m_selected(std::make_shared<const CapabilityList>())
{
    ResetRefCount();
}

CHVTrovConfigFileReadWrite::~CHVTrovConfigFileReadWrite() = default;

int32_t CHVTrovConfigFileReadWrite::InitializeAllReferences()
{
    const trovconfig::ConfigFileText file = trovconfig::readConfigFileText(m_path, kFileName, kMaxFileSize);
    if (file.status == trovconfig::ConfigFileText::Status::NotFound) {
        logLine("InitializeAllReferences", __LINE__, "%d %d %s %s %d, TrovLayer config not found.");
        return 1;
    }
    if (file.status != trovconfig::ConfigFileText::Status::Ok)
        return 1;
    return xml_Parser(file.text) ? 0 : 1;
}

bool CHVTrovConfigFileReadWrite::xml_Parser(std::string_view text)
{
    m_models.clear();
    const auto started = std::chrono::steady_clock::now();
    text = text.substr(0, text.find('\0'));
    for (;;) {
        const size_t open = text.find('<');
        if (open == std::string_view::npos)
            break;
        text.remove_prefix(open);
        if (text.substr(0, kModelStart.size()) != kModelStart) {
            logLine("xml_Parser", __LINE__, "%d %d %s %s %d, Model not found.");
            return false;
        }
        const size_t end = text.find(kModelEnd);
        if (end == std::string_view::npos) {
            logLine("xml_Parser", __LINE__, "%d %d %s %s %d, Model end not found.");
            return false;
        }
        // The block takes one character past its end tag (normally a line break).
        const size_t blockSize = std::min(text.size(), end + kModelEnd.size() + 1);
        TrovModelEntry model;
        if (!model_Parser(text.substr(0, blockSize))) {
            logLine("xml_Parser", __LINE__, "%d %d %s %s %d, model_Parser failed.");
            return false;
        }
        text.remove_prefix(blockSize);
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::printf("InitializeSDK Execution duration: %lld\n", static_cast<long long>(elapsed.count()));
    return true;
}

bool CHVTrovConfigFileReadWrite::model_Parser(std::string_view block)
{
    TrovModelEntry model;
    if (!trovconfig::parseModelBlock(block, model))
        return false;
    m_models.push_back(std::move(model));
    return true;
}

void CHVTrovConfigFileReadWrite::setConnectedCameraName(const std::string& name, const std::string& version)
{
    const TrovModelEntry* chosen = nullptr;
    for (const TrovModelEntry& model : m_models)
        if (model.name == name && model.version == version) {
            chosen = &model;
            break;
        }
    if (chosen) {
        logLine("setConnectedCameraName", __LINE__, "%d %d %s %s %d entry for Camera %s version %s found in TrovLayer.config",
                name.c_str(), version.c_str());
    } else {
        logLine("setConnectedCameraName", __LINE__,
                "%d %d %s %s %d entry for Camera %s version %s not found in TrovLayer.config", name.c_str(),
                version.c_str());
        for (const TrovModelEntry& model : m_models)
            if (model.name == "Default") {
                chosen = &model;
                break;
            }
        if (chosen)
            logLine("setConnectedCameraName", __LINE__, "%d %d %s %s %d,Default Model from TrovLayer.config selected");
        else
            logLine("setConnectedCameraName", __LINE__, "%d %d %s %s %d Default Model entry not found in TrovLayer.config.");
    }
    auto selected = std::make_shared<const CapabilityList>(chosen ? chosen->capabilities : CapabilityList());
    std::lock_guard lock(m_selectionMutex);
    m_cameraName = name;
    m_cameraVersion = version;
    m_retired.push_back(std::move(m_selected));
    m_selected = std::move(selected);
    m_liveViewHeaderSize = chosen ? chosen->liveViewHeaderSize : kDefaultLiveViewHeaderSize;
    m_support = chosen ? chosen->support : 0;
}

void CHVTrovConfigFileReadWrite::GetConnectedCameraNameAndVersion(std::string& name, std::string& version) const
{
    std::lock_guard lock(m_selectionMutex);
    name = m_cameraName;
    version = m_cameraVersion;
}

const std::vector<TrovCapabilityEntry>& CHVTrovConfigFileReadWrite::GetModelCapList() const
{
    std::lock_guard lock(m_selectionMutex);
    return *m_selected;
}

uint32_t CHVTrovConfigFileReadWrite::GetLiveViewHeaderSize() const
{
    std::lock_guard lock(m_selectionMutex);
    return m_liveViewHeaderSize;
}

int32_t CHVTrovConfigFileReadWrite::GetSupportLevel() const
{
    std::lock_guard lock(m_selectionMutex);
    return m_support;
}
