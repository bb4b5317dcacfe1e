#include "ConfigFileText.h"

#include "FileReadWriteManager.h"

#include "platform/bundle/Bundle.h"

#include <cstdio>

namespace trovconfig {

ConfigFileText readConfigFileText(std::filesystem::path& path, const char* fileName, uint32_t maxSize)
{
    ConfigFileText result;
    if (path.empty()) {
        if (const auto resources = platform::bundle::resourcesFolder())
            path = *resources / fileName;
    }
    FileReadWriteManager file;
    if (path.empty() || file.Open(path.c_str(), FileReadWriteManager::kReadOnly) != FileReadWriteManager::kOk)
        return result;
    result.status = ConfigFileText::Status::Unreadable;
    const uint32_t size = file.GetSize();
    if (size == 0 || size > maxSize)
        return result;
    std::string text(size, '\0');
    if (file.ReadAt(text.data(), size, 0, SEEK_SET) != FileReadWriteManager::kOk)
        return result;
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    result.text = std::move(text);
    result.status = ConfigFileText::Status::Ok;
    return result;
}

} // namespace trovconfig
