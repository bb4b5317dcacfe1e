#include "SdkClientSupport.h"

#include <unistd.h>

#include <cstdlib>

namespace sdksupport {

bool eventCarriesClientText(uint32_t event, uint64_t datum)
{
    return datum != 0 && (event == kHvTROVEvent_CapChange || event == kHvTROVEvent_CapChangeOperationOnly ||
                          event == kHvTROVEvent_ImageSaved);
}

void freeValue(void* value, uint32_t dataType, FreeProc release)
{
    if (value == nullptr || dataType == kHvTROVDataType_Generic) {
        return;
    }
    if (dataType == kHvTROVDataType_Enum) {
        release(static_cast<tagHvTROVEnum*>(value)->pData, dataType);
    } else if (dataType == kHvTROVDataType_Array) {
        release(static_cast<tagHvTROVArray*>(value)->pData, dataType);
    }
    release(value, dataType);
}

void freeLiveView(tagHvTROVLiveViewData* data, FreeProc release)
{
    if (data == nullptr) {
        return;
    }
    release(data->pImageData, 0);
    release(data, 0);
}

uint32_t ignoreUiRequest(void*, tagHvTROVUIRequestInfo*)
{
    return 0;
}

int32_t ignoreData(void*, void*, void*)
{
    return 0;
}

std::filesystem::path freshFolder(const std::string& name)
{
    const char* tmp = std::getenv("TMPDIR");
    std::filesystem::path folder =
        std::filesystem::path(tmp != nullptr ? tmp : "/tmp") / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace sdksupport
