#include "SdkClientSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace sdksupport {
namespace {

struct DataSet {
    uint32_t capability;
    uint32_t bytes;
    // The record starts with a length and carries, at byte 8, a buffer of
    // that length which the SDK allocates with the client's procedure.
    bool carriesBuffer;
    // The record names what to read (a storage, a look profile, an
    // attribute) or carries the client's buffer: a zeroed one asks for nothing.
    bool namesItsSubject;
};

// The data sets GetCapability reads, with the size of the caller's record.
// The tracking area (0x8519) is not among them: the SDK refuses its read.
constexpr DataSet kDataSets[] = {
    {0x38, 256, false, false},   // accept disk acquisition
    {0x84CE, 24, true, true},    // attribute description
    {0x84CF, 24, true, true},    // attribute value
    {0x84D0, 24, true, true},    // group attribute description
    {0x84D1, 24, true, true},    // group attribute value
    {0x8501, 24, false, true},   // look profile data
    {0x8502, 24, false, true},   // movie look profile data
    {0x8551, 792, false, false}, // skin tone balance
    {0x8553, 12, false, false},  // special shooting settings
    {0x855F, 296, false, true},  // storage information
    {0x8560, 260, false, false}, // storage identifiers
};

constexpr std::size_t kBufferAt = 8;

} // namespace

DataSetRecord::DataSetRecord(uint32_t capability, FreeProc release) : m_release(release)
{
    const auto* set = std::find_if(std::begin(kDataSets), std::end(kDataSets),
                                   [capability](const DataSet& d) { return d.capability == capability; });
    if (set != std::end(kDataSets)) {
        m_bytes.assign((set->bytes + sizeof(uint64_t) - 1) / sizeof(uint64_t), 0);
        m_carriesBuffer = set->carriesBuffer;
        m_namesItsSubject = set->namesItsSubject;
    }
}

DataSetRecord::~DataSetRecord()
{
    if (m_carriesBuffer) {
        void* buffer = nullptr;
        std::memcpy(&buffer, reinterpret_cast<const unsigned char*>(m_bytes.data()) + kBufferAt, sizeof buffer);
        m_release(buffer, kHvTROVDataType_Generic);
    }
}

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
