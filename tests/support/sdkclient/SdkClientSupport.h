#pragma once
// Procedures every test client of the SDK shares: what it must free of what
// the SDK hands over, the procedures it has no use for, and a folder for
// the files it receives.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "HvTROVSdk.h"

namespace sdksupport {

// The client's free procedure, as given to InitializeSDK.
using FreeProc = void (*)(void* block, uint32_t dataType);

// Whether the event's datum is a text the client owns and must free.
bool eventCarriesClientText(uint32_t event, uint64_t datum);
// Frees a capability value the SDK returned (a caller's generic record is not the SDK's).
void freeValue(void* value, uint32_t dataType, FreeProc release);
// Frees a live-view record and its picture once the client has read them.
void freeLiveView(tagHvTROVLiveViewData* data, FreeProc release);

// The caller's record through which GetCapability reads a data set (a
// capability the SDK serves as data type 19): zeroed, of the size the SDK
// fills. For the data sets that hand back a buffer of their own, the buffer is
// freed with the record.
class DataSetRecord {
public:
    DataSetRecord(uint32_t capability, FreeProc release);
    DataSetRecord(const DataSetRecord&) = delete;
    DataSetRecord& operator=(const DataSetRecord&) = delete;
    ~DataSetRecord();

    // False for an identifier whose data set GetCapability does not read
    // (it answers -127, or -126 for the tracking area).
    bool readable() const { return !m_bytes.empty(); }
    // False when the record must first name what to read (a storage, a
    // profile) or carry a buffer of the client's.
    bool readableZeroed() const { return readable() && !m_namesItsSubject; }
    void* data() { return m_bytes.data(); }

private:
    std::vector<uint64_t> m_bytes;
    bool m_carriesBuffer = false;
    bool m_namesItsSubject = false;
    FreeProc m_release;
};

uint32_t ignoreUiRequest(void* reference, tagHvTROVUIRequestInfo* info);
int32_t ignoreData(void* reference, void* data, void* context);

// An empty folder of this process under TMPDIR (or /tmp).
std::filesystem::path freshFolder(const std::string& name);

} // namespace sdksupport
