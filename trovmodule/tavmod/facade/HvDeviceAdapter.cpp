// The process's camera device for the facade: the device controller's
// CHvDevice behind the facade's FacadeDevice contract. Each forwarding row
// reaches the CHvDevice operation of the table's device column; the record
// the capability filled is copied into the device's record of that
// operation's form and, on success, back.
#include <algorithm>
#include <cstring>
#include <memory>

#include "CHvDevice.h"
#include "HvFacadeDevice.h"

namespace hvfacade {
namespace {

DeviceRequestHeader header(const DevCommand* c)
{
    DeviceRequestHeader h{};
    h.lSourceID = c->lSourceID;
    h.ulObjectHandle = c->ulItemID;
    return h;
}

// Counts from the camera (data sets, handle lists) are cut to the record's
// room, so a wrong count never reaches past the caller's record.
int32_t bounded(int64_t count, int64_t room)
{
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, room));
}

DeviceRangeRecord rangeIn(const DevCommand* c)
{
    DeviceRangeRecord r{};
    r.header = header(c);
    r.lValue = c->lValue;
    r.lDefault = c->lDefault;
    r.lMinimum = c->lMinimum;
    r.lMaximum = c->lMaximum;
    r.llValue = c->llValue;
    return r;
}

void rangeBack(const DeviceRangeRecord& r, DevCommand* c)
{
    c->lValue = r.lValue;
    c->lDefault = r.lDefault;
    c->lMinimum = r.lMinimum;
    c->lMaximum = r.lMaximum;
    c->llValue = r.llValue;
    c->ucGetSet = r.ucGetSet;
}

DeviceEnumRecord enumIn(const DevCommand* c)
{
    DeviceEnumRecord r{};
    r.header = header(c);
    r.lValue = c->lValue;
    r.lDefault = c->lDefault;
    return r;
}

void enumBack(const DeviceEnumRecord& r, DevCommand* c)
{
    c->lValue = r.lValue;
    c->lDefault = r.lDefault;
    c->ucGetSet = r.ucGetSet;
    c->lEnumCount = bounded(r.ulCount, kDevCommandMaxEnumValues);
    std::copy(r.alValues, r.alValues + c->lEnumCount, c->alEnumValue);
}

DeviceRangeRecord in(const DevCommand* c, DeviceRangeRecord*) { return rangeIn(c); }
DeviceEnumRecord in(const DevCommand* c, DeviceEnumRecord*) { return enumIn(c); }
void back(const DeviceRangeRecord& r, DevCommand* c) { rangeBack(r, c); }
void back(const DeviceEnumRecord& r, DevCommand* c) { enumBack(r, c); }

// One overload per record form; the member's type picks it. Property reads
// and writes with a mode, then get-only ones.
// A set (mode 1) leaves the caller's record as it gave it.
template <class Rec>
bool call(IHvDevice* d, bool (IHvDevice::*op)(Rec*, uint32_t), DevCommand* c, uint32_t mode)
{
    Rec r = in(c, static_cast<Rec*>(nullptr));
    if (!(d->*op)(&r, mode)) {
        return false;
    }
    if (mode != 1) {
        back(r, c);
    }
    return true;
}

template <class Rec>
bool call(IHvDevice* d, bool (IHvDevice::*op)(Rec*), DevCommand* c, uint32_t)
{
    Rec r = in(c, static_cast<Rec*>(nullptr));
    if (!(d->*op)(&r)) {
        return false;
    }
    back(r, c);
    return true;
}

bool call(IHvDevice* d, bool (IHvDevice::*op)(DeviceTextRecord*, uint32_t), DevCommand* c, uint32_t mode)
{
    DeviceTextRecord r{};
    r.header = header(c);
    r.lLength = bounded(c->lTextLength, kDcTextCapacity);
    std::memcpy(r.achText, c->achText, static_cast<size_t>(r.lLength));
    if (!(d->*op)(&r, mode)) {
        return false;
    }
    if (mode == 1) {
        return true;
    }
    c->lTextLength = bounded(r.lLength, std::min<int64_t>(kDcTextCapacity, kDevCommandMaxText));
    std::memcpy(c->achText, r.achText, static_cast<size_t>(c->lTextLength));
    c->achText[c->lTextLength] = '\0';
    return true;
}

bool call(IHvDevice* d, bool (IHvDevice::*op)(DeviceActionRecord*), DevCommand* c, uint32_t)
{
    DeviceActionRecord r{};
    r.header = header(c);
    r.ulParam1 = c->dwParam1;
    r.ulParam2 = c->dwParam2;
    r.ulParam3 = c->dwParam3;
    return (d->*op)(&r);
}

// The look-profile data operations take the profile number, the mode
// (current, default or the client's) and the still/movie flag; the device
// wants the flag as its second parameter and the mode as its fourth.
bool carriesLookProfile(bool (IHvDevice::*op)(DeviceDataRecord*))
{
    return op == &IHvDevice::DeviceGetLookPrfData || op == &IHvDevice::DeviceSetLookPrfData;
}

bool call(IHvDevice* d, bool (IHvDevice::*op)(DeviceDataRecord*), DevCommand* c, uint32_t)
{
    DeviceDataRecord r{};
    r.header = header(c);
    r.ulParam1 = c->dwParam1;
    if (carriesLookProfile(op)) {
        r.ulParam2 = c->dwParam3;
        r.ulParam4 = c->dwParam2;
    } else {
        r.ulParam2 = c->dwParam2;
        r.ulParam3 = c->dwParam3;
    }
    r.ulSize = c->ulDataSize;
    r.pData = static_cast<uint8_t*>(c->pData);
    if (!(d->*op)(&r)) {
        return false;
    }
    c->ulDataSize = r.ulSize;
    return true;
}

// Requests the device fills for the facade: the answer lands in lValue.
uint32_t answerOf(const DcGetLock& r) { return r.ulLock; }
uint32_t answerOf(const DcLiveViewSize& r) { return r.ulSize; }

template <class Rec>
bool call(IHvDevice* d, bool (IHvDevice::*op)(int32_t, Rec*), DevCommand* c, uint32_t)
{
    Rec r{};
    if (!(d->*op)(c->lSourceID, &r)) {
        return false;
    }
    c->lValue = static_cast<int32_t>(answerOf(r));
    return true;
}

void copyText(char* to, size_t room, const char* from, size_t size)
{
    const size_t length = std::min(strnlen(from, size), room - 1);
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// The controller's notification asks the client's log to flush.
HvTROVLogProc g_flush = nullptr;
void flushThunk(uint32_t, void*)
{
    if (g_flush != nullptr) {
        g_flush("%s", "");
    }
}

class DeviceAdapter : public FacadeDevice {
public:
    explicit DeviceAdapter(IHvDevice* device) : m_device(device) {}
    ~DeviceAdapter() override { m_device->DeviceRelease(); }

    bool clearError() override { return m_device->DeviceClearError(); }
    bool openController(int16_t value) override { return m_device->DeviceOpenController(value); }
    void closeController() override { m_device->DeviceCloseController(); }
    bool enumSources(EnumProc proc, void* context) override { return m_device->DeviceEnumSources(proc, context); }
    bool enumInfo(int32_t sourceId, std::string* modelName, std::string* firmware) override
    {
        DcDevInfo info{};
        info.ulDcDevID = static_cast<uint32_t>(sourceId);
        if (!m_device->DeviceEnumInfo(&info)) {
            return false;
        }
        modelName->assign(info.achName, strnlen(info.achName, sizeof info.achName));
        firmware->assign(info.achVersion, strnlen(info.achVersion, sizeof info.achVersion));
        return true;
    }
    bool getSourceInfo(TrovSourceInfo* info) override
    {
        DeviceSourceInfoRecord record{};
        record.lDeviceID = static_cast<int32_t>(info->sourceId);
        if (!m_device->DeviceGetSourceInfo(&record)) {
            return false;
        }
        copyText(info->name, sizeof info->name, record.achModelName, sizeof record.achModelName);
        copyText(info->version, sizeof info->version, record.achVersion, sizeof record.achVersion);
        info->availability = record.bAvailability;
        info->processId = record.ulProcessID;
        return true;
    }
    bool sourceOpen(int32_t sourceId, uint32_t* modelType) override
    {
        return m_device->DeviceSourceOpen(sourceId, modelType, 0);
    }
    bool sourceClose(int32_t sourceId) override { return m_device->DeviceSourceClose(sourceId, 0); }
    bool isSessionOpen(int32_t sourceId) override { return m_device->DeviceIsSessionOpen(sourceId); }
    uint32_t dcDeviceId(int32_t sourceId) override { return m_device->DeviceGetDcDeviceId(sourceId); }
    void lastError(int32_t* kind, uint32_t* code, int32_t* subCode) override
    {
        m_device->DeviceGetLastError(kind, code, subCode);
    }
    bool setInstance(uint32_t value) override { return m_device->DeviceSetInstance(value); }
    bool setCallbacks(HvTROVLogProc flush, HvTROVLogProc writer) override
    {
        g_flush = flush;
        return m_device->DeviceSetCallbacks(flush != nullptr ? &flushThunk : nullptr, writer);
    }
    bool fileInfo(int32_t sourceId, uint32_t itemId, ItemFileInfo* info) override
    {
        DeviceRequestHeader h{};
        h.lSourceID = sourceId;
        h.ulObjectHandle = itemId;
        DcFileInfo file{};
        if (!m_device->DeviceGetFileInfo(&h, &file)) {
            return false;
        }
        info->dcId = file.ulSession;
        info->itemId = file.ulObjectHandle;
        info->kind = static_cast<int32_t>(file.ulFileKind);
        info->imageSizeIndex = file.lImageSize;
        info->dataSize = static_cast<int32_t>(file.ulObjectSize);
        info->thumbnailSize = static_cast<int32_t>(file.ulThumbSize);
        info->rawJpegStatus = file.bFlag;
        const uint16_t fields[6] = {file.usYear, file.usMonth, file.usDay, file.usHour, file.usMinute, file.usSecond};
        std::copy(fields, fields + 6, info->dateTime);
        copyText(info->fileName, sizeof info->fileName, file.achFileName, sizeof file.achFileName);
        return true;
    }
    bool recordingInfo(int32_t sourceId, uint32_t itemId, ItemFileInfo* info) override
    {
        DeviceRequestHeader h{};
        h.lSourceID = sourceId;
        h.ulObjectHandle = itemId;
        DcRecInfo rec{};
        if (!m_device->DeviceGetRecordingInfo(&h, &rec)) {
            return false;
        }
        info->recording1 = rec.lIndex;
        info->recording2 = rec.lCount;
        info->recording3 = rec.ullTotalSize;
        return true;
    }
    bool readData(HvReadRequest* request) override
    {
        DeviceReadRecord r{};
        r.header.lSourceID = request->lSourceID;
        r.header.ulObjectHandle = static_cast<uint32_t>(request->lItemID);
        r.ulParam = static_cast<uint32_t>(request->lLastBlock);
        r.ulOffset = static_cast<uint32_t>(request->lOffset);
        r.ulSecondSize = static_cast<uint32_t>(request->lSecond);
        r.ulKind = static_cast<uint32_t>(request->lDataType);
        r.ulSize = static_cast<uint32_t>(request->lByteCount);
        r.pBuffer = static_cast<uint8_t*>(request->pBuffer);
        if (!m_device->DeviceReadData(&r)) {
            return false;
        }
        request->lOffset = static_cast<int32_t>(r.ulOffset);
        request->lSecond = static_cast<int32_t>(r.ulSecondSize);
        // Never more than the buffer the caller offered.
        request->lByteCount = static_cast<int32_t>(std::min<uint32_t>(r.ulSize, static_cast<uint32_t>(request->lByteCount)));
        return true;
    }
    bool nextEvent(int32_t sourceId, DeviceEvent* event) override
    {
        auto record = std::make_unique<DcDeviceEvent>();
        *record = DcDeviceEvent{};
        const bool none = m_device->DeviceGetNextEvent(sourceId, record.get());
        *event = {record->ulEvent, record->ulParam1, record->ulParam2};
        return none;
    }
    bool pollEvents(int32_t sourceId) override { return m_device->DeviceGetEvent(sourceId, 0); }
    void popEvent(DeviceEvent* event) override { m_device->DevicePopEvent(&event->kind, &event->param1, &event->param2); }
    bool getDateTime(int32_t sourceId, HvDeviceDateTime* dateTime) override
    {
        DcDateTime r{};
        if (!m_device->DeviceGetDateTime(sourceId, &r)) {
            return false;
        }
        *dateTime = {r.usYear, r.usMonth, r.usDay, r.usHour, r.usMinute, r.usSecond};
        return true;
    }
    bool setDateTime(int32_t sourceId, const HvDeviceDateTime* dateTime) override
    {
        DcDateTime r{};
        r.usYear = dateTime->year;
        r.usMonth = dateTime->month;
        r.usDay = dateTime->day;
        r.usHour = dateTime->hour;
        r.usMinute = dateTime->minute;
        r.usSecond = dateTime->second;
        return m_device->DeviceSetDateTime(sourceId, &r);
    }
    bool lockState(int32_t sourceId, uint32_t* state) override
    {
        return answer(&IHvDevice::DeviceGetLockCamera, sourceId, state);
    }
    bool presetWBData(int32_t sourceId, const HvPresetWBData* data, uint32_t flag) override
    {
        DcPresetWB r{};
        r.ulPresetNo = data->ulPresetNumber;
        r.ulValue = data->ulPackedParam;
        r.ulDataSize = data->ulDataSize;
        r.pData = static_cast<uint8_t*>(data->pData);
        r.ulFlag = flag;
        return m_device->DeviceSetPresetWBData(sourceId, &r);
    }
    bool liveViewSize(int32_t sourceId, uint32_t* size) override
    {
        return answer(&IHvDevice::DeviceGetLiveViewSize, sourceId, size);
    }
    bool timeCodeOrigin(int32_t sourceId, HvTimeCodeOrigin* record, uint32_t mode) override
    {
        DeviceArrayRecord r{};
        r.header.lSourceID = sourceId;
        r.lCount = bounded(record->lCount, kDcArrayCapacity);
        std::copy(record->alValue, record->alValue + r.lCount, r.alValues);
        if (!m_device->DeviceTimeCodeOrigin(&r, mode)) {
            return false;
        }
        record->lCount = bounded(r.lCount, 64);
        std::copy(r.alValues, r.alValues + record->lCount, record->alValue);
        record->lDefaultCount = bounded(r.lDefaultCount, 64);
        std::copy(r.alDefaultValues, r.alDefaultValues + record->lDefaultCount, record->alDefaultValue);
        record->ucGetSet = r.ucGetSet;
        return true;
    }

    bool forward(FacadeOp op, DevCommand* command, uint32_t mode) override
    {
        switch (op) {
#define HV_FACADE_OP(operation, device, rowMode, form, conversion) \
    case FacadeOp::operation:                                      \
        return call(m_device, &IHvDevice::device, command, mode);
#include "HvFacadeOperations.def"
#undef HV_FACADE_OP
        default:
            return false;
        }
    }
    bool read(DeviceRead property, DevCommand* command, uint32_t mode) override
    {
        switch (property) {
#define HV_DEVICE_READ(name, device, form, rowMode) \
    case DeviceRead::name:                          \
        return call(m_device, &IHvDevice::device, command, mode);
#include "HvFacadeDeviceReads.def"
#undef HV_DEVICE_READ
        default:
            return false;
        }
    }

private:
    template <class Rec>
    bool answer(bool (IHvDevice::*op)(int32_t, Rec*), int32_t sourceId, uint32_t* value)
    {
        DevCommand c{};
        c.lSourceID = sourceId;
        if (!call(m_device, op, &c, 0)) {
            return false;
        }
        *value = static_cast<uint32_t>(c.lValue);
        return true;
    }

    IHvDevice* m_device;
};

} // namespace
} // namespace hvfacade

// The control service's queue, when the module has one (a test of the facade
// alone links none, and its polls never yield).
bool HasPendingCommands() __attribute__((weak));

namespace hvfacade {
namespace {

std::unique_ptr<FacadeDevice> makeDevice()
{
    IHvDevice* device = nullptr;
    if (CHvDevice::Create(&device) != 0 || device == nullptr) {
        return nullptr;
    }
    return std::make_unique<DeviceAdapter>(device);
}

// The module's facade reaches the device controller from the moment the module
// loads, and its event polls give way to the commands the SDK has queued.
[[maybe_unused]] const bool g_installed = (setFacadeDeviceMaker(&makeDevice),
    setPendingCommandsQuery(&HasPendingCommands != nullptr ? &HasPendingCommands : nullptr), true);

} // namespace
} // namespace hvfacade
