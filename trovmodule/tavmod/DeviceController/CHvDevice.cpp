#include "CHvDevice.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "DevicePropertyEvents.h"
#include "HvDevCtrlEntry.h"
#include "HvModuleLog.h"
#include "TrovModelConfig.h"

namespace {

constexpr const char* kUnit = "trovmodule/tavmod/DeviceController/CHvDevice";
constexpr uint32_t kLocationUnit = 0xEE0000;
constexpr uint32_t kNoCapability = 0xFFFFFFFF;
constexpr uint32_t kByModelBit = 0xFFFFFFFE;
constexpr uint32_t kByCapabilityList = 0xFFFFFFFD;

constexpr std::array<uint32_t, kDcPropSelectorCount> kCapabilityOfSelector = {
#include "CapabilityOfSelector.def"
};

// The controller-open value: the value of the last successful open, 0 while
// the controller is closed.
int16_t g_controllerOpen = 0;

void logError(const char* function, int line, const char* text)
{
    hvlog::text(hvlog::kLevelError, hvlog::kCategoryFailure, kUnit, function, line, text);
}

void logInfo(const char* function, int line, const char* text)
{
    if (text[0] != '\0')
        hvlog::text(hvlog::kLevelInfo, 6, kUnit, function, line, text);
}

// Copies at most `capacity` values; counts from the controller are clamped.
template <class To, class From>
uint32_t copyValues(To* to, const From* from, int64_t count, uint32_t capacity)
{
    const uint32_t n = count <= 0 ? 0 : static_cast<uint32_t>(std::min<int64_t>(count, capacity));
    for (uint32_t i = 0; i < n; ++i)
        to[i] = static_cast<To>(from[i]);
    return n;
}

} // namespace

// Location numbers: the source line of the recording spot (unique in this file).
#define LOCATION static_cast<uint32_t>(__LINE__)

int32_t CHvDevice::Create(IHvDevice** device)
{
    if (device == nullptr)
        return 3;
    *device = new CHvDevice();
    return 0;
}

CHvDevice::~CHvDevice() { m_primarySourceID = 0; }

void CHvDevice::DeviceRelease()
{
    while (!m_sessions.empty()) {
        DeviceSession& session = *m_sessions.begin()->second;
        const int32_t id = session.sourceID;
        session.openCount = 1;
        // A close that fails leaves the session open in the camera; it is
        // dropped here all the same so that the release ends.
        if (!DeviceSourceClose(id, 0))
            m_sessions.erase(id);
    }
    m_sourceInfo.clear();
    delete this;
}

bool CHvDevice::DeviceClearError()
{
    m_lastErrorKind = 0;
    m_lastErrorDetail = 0;
    m_lastErrorCode = 0;
    return true;
}

bool CHvDevice::DeviceOpenController(int16_t value)
{
    if (g_controllerOpen != 0)
        return true;
    uint64_t record[1] = {static_cast<uint64_t>(static_cast<int64_t>(value))};
    const DcResult result = HvDevCtrlEntry(DC_CMD_OPEN_DC, record);
    if (result == 0) {
        g_controllerOpen = value;
        return true;
    }
    // Not opened: enumeration then finds no camera. Reported, not hidden.
    DeviceSetLastDcErrorCode(result, LOCATION);
    return false;
}

int32_t CHvDevice::DeviceCloseController()
{
    DcResult result = 0;
    if (g_controllerOpen != 0)
        result = HvDevCtrlEntry(DC_CMD_CLOSE_DC, nullptr);
    g_controllerOpen = 0;
    return DeviceSetLastDcErrorCode(result, LOCATION);
}

bool CHvDevice::DeviceEnumInfo(DcDevInfo* info)
{
    if (info == nullptr) {
        DeviceSetLastError(3, LOCATION, 0);
        return false;
    }
    if (g_controllerOpen == 0) {
        info->ulCount = 0;
        return true;
    }
    const DcResult result = HvDevCtrlEntry(DC_CMD_GET_DEVINFO, info);
    if (!dcSucceeded(result)) {
        logError("DeviceEnumInfo", __LINE__, " Error in  executing DC_CMD_GET_DEVINFO. ");
        DeviceSetLastDcErrorCode(result, LOCATION);
        return false;
    }
    return true;
}

bool CHvDevice::DeviceEnumSources(DeviceEnumProc proc, void* context)
{
    DcDevInfo list{};
    if (!DeviceEnumInfo(&list)) {
        logError("DeviceEnumSources", __LINE__, " Error in DeviceEnumInfo(). ");
        return false;
    }
    m_sourceInfo.clear();
    const uint32_t count = std::min(list.ulCount, kDcMaxCameras);
    for (uint32_t i = 0; i < count; ++i) {
        DcDevInfo one{};
        one.ulDcDevID = list.aulDevID[i];
        if (!DeviceEnumInfo(&one)) {
            logError("DeviceEnumSources", __LINE__, " Error in DeviceEnumInfo(). ");
            return false;
        }
        const int32_t id = static_cast<int32_t>(list.aulDevID[i]);
        if (m_sourceInfo.count(id) != 0) {
            DeviceSetLastError(5, LOCATION, 0);
            return false;
        }
        auto info = std::make_unique<DeviceSourceInfo>();
        info->deviceID = id;
        info->modelName.assign(one.achName, strnlen(one.achName, sizeof one.achName));
        info->version.assign(one.achVersion, strnlen(one.achVersion, sizeof one.achVersion));
        info->availability = one.bAvailability;
        info->processID = one.ulProcessID;
        m_sourceInfo.emplace(id, std::move(info));
    }
    for (const auto& [id, info] : m_sourceInfo) {
        const uint32_t answer = proc ? proc(static_cast<uint32_t>(id), info->modelName.c_str(), context) : 0;
        if (answer != 0) {
            DeviceSetLastError(static_cast<int32_t>(answer), LOCATION, 0);
            return false;
        }
    }
    return true;
}

bool CHvDevice::DeviceRemoveSourceInfo(int32_t deviceID)
{
    m_sourceInfo.erase(deviceID);
    return true;
}

bool CHvDevice::DeviceClearSourceInfo()
{
    m_sourceInfo.clear();
    return true;
}

bool CHvDevice::DeviceGetSourceInfo(DeviceSourceInfoRecord* record)
{
    const auto it = record ? m_sourceInfo.find(record->lDeviceID) : m_sourceInfo.end();
    if (it == m_sourceInfo.end()) {
        DeviceSetLastError(8, LOCATION, 0);
        return false;
    }
    const DeviceSourceInfo& info = *it->second;
    std::memset(record->achModelName, 0, sizeof record->achModelName);
    std::memset(record->achVersion, 0, sizeof record->achVersion);
    std::memcpy(record->achModelName, info.modelName.data(),
                std::min(info.modelName.size(), sizeof record->achModelName - 1));
    std::memcpy(record->achVersion, info.version.data(), std::min(info.version.size(), sizeof record->achVersion - 1));
    record->ulReserved = 0;
    record->bAvailability = info.availability;
    record->ulProcessID = info.processID;
    return true;
}

bool CHvDevice::DeviceSourceOpen(int32_t sourceID, uint32_t* modelBit, uint8_t preOpen)
{
    const auto found = m_sessions.find(sourceID);
    if (found != m_sessions.end()) {
        if (found->second->valid) {
            ++found->second->openCount;
            return true;
        }
        m_sessions.erase(found);
    }
    DcOpenSession open{};
    open.ulDcDevID = static_cast<uint32_t>(sourceID);
    open.bPreOpen = preOpen;
    const DcResult result = HvDevCtrlEntry(DC_CMD_OPEN_SESSION, &open);
    if (!dcSucceeded(result)) {
        logError("DeviceSourceOpen", __LINE__, " Error in command  DC_CMD_OPEN_SESSION. ");
        DeviceSetLastDcErrorCode(result, LOCATION);
        return false;
    }
    auto session = std::make_unique<DeviceSession>();
    session->sourceID = sourceID;
    session->sessionHandle = open.ulSession;
    session->modelBit = open.ulModelBit;
    if (modelBit != nullptr)
        *modelBit = open.ulModelBit;
    DeviceSession& added = *session;
    m_sessions.emplace(sourceID, std::move(session));
    if (preOpen == 0) {
        m_primarySourceID = sourceID;
        m_primaryModelBit = added.modelBit;
        DeviceRangeRecord status{};
        status.header.lSourceID = sourceID;
        if (!DeviceLensInfo_D102(&status))
            return false;
        added.statusWord = static_cast<uint32_t>(status.lValue);
    }
    return true;
}

bool CHvDevice::DeviceSourceClose(int32_t sourceID, uint8_t preOpen)
{
    DeviceSession* session = findSession(sourceID, LOCATION);
    if (session == nullptr)
        return false;
    if (--session->openCount > 0)
        return true;
    DcCloseSession close{};
    close.ulSession = session->sessionHandle;
    close.bPreOpen = preOpen;
    const DcResult result = HvDevCtrlEntry(DC_CMD_CLOSE_SESSION, &close);
    if (!dcSucceeded(result)) {
        logError("DeviceSourceClose", __LINE__, " Error in comand DC_CMD_CLOSE_SESSION. ");
        DeviceSetLastDcErrorCode(result, LOCATION);
        ++session->openCount;
        return false;
    }
    m_sessions.erase(sourceID);
    if (preOpen != 0) {
        if (m_primarySourceID != 0) {
            DcDriverReset reset{m_primarySourceID == -1 ? 0u : static_cast<uint32_t>(m_primarySourceID)};
            HvDevCtrlEntry(DC_CMD_DRIVER_RESET, &reset);
        }
    } else {
        m_primarySourceID = 0;
    }
    return true;
}

void CHvDevice::queueLastError()
{
    DevicePushEvent(static_cast<uint32_t>(m_lastErrorKind), m_lastErrorCode, static_cast<uint32_t>(m_lastErrorDetail));
}

bool CHvDevice::DeviceGetEvent(int32_t sourceID, uint32_t wantedEvent)
{
    DeviceSession* session = findSession(sourceID, LOCATION);
    if (session == nullptr) {
        queueLastError();
        return false;
    }
    DcDeviceEvent event{};
    event.ulSession = session->sessionHandle;
    event.ulWantedEvent = wantedEvent;
    event.pfnFilter = &CHvDevice::IsCapGetRequired;
    event.pUserData = this;
    const DcResult result = HvDevCtrlEntry(DC_CMD_CHECK_EVENT, &event);
    if (!dcSucceeded(result)) {
        logError("DeviceGetEvent", __LINE__, " Error in comand DC_CMD_CHECK_EVENT. ");
        DeviceSetLastDcErrorCode(result, LOCATION);
        queueLastError();
        return false;
    }
    if (event.ulQueueLength == 0 && event.ulEvent == 0)
        return true;
    const uint32_t p1 = event.ulParam1;
    const uint32_t p2 = event.ulParam2;
    switch (event.ulEvent) {
    case DC_EVENT_PROP_CHANGED:
    case DC_EVENT_PROP_LIST_CHANGED: {
        const size_t before = m_events.size();
        queuePropertyChange(*session, event.ulEvent == DC_EVENT_PROP_CHANGED ? 98 : 110, event.stProp);
        return m_events.size() == before;
    }
    case DC_EVENT_DEVICE_LOST:
        session->valid = 0;
        DevicePushEvent(99, 0, 0);
        return false;
    default:
        break;
    }
    struct Mapping {
        uint32_t dcEvent;
        uint32_t kind;
        bool first;
        bool second;
    };
    static constexpr Mapping kMappings[] = {
        {1, 96, true, false},   {6, 128, false, false}, {8, 129, true, false},  {9, 130, true, true},
        {10, 138, true, false}, {11, 139, true, false}, {12, 140, true, true},  {13, 141, true, true},
        {14, 148, true, false}, {15, 154, true, true},  {16, 153, true, false}, {17, 156, true, false},
        {18, 157, true, false}, {19, 158, true, true},  {20, 159, true, false}, {21, 134, false, false},
        {22, 135, true, false}, {23, 240, true, false}, {24, 146, true, false}, {25, 241, true, true},
        {26, 243, true, true},  {27, 244, true, true},  {28, 245, true, true},  {29, 246, true, true},
        {30, 242, true, true},  {31, 154, true, true},  {32, 168, true, false},
    };
    if (event.ulEvent == DC_EVENT_CAPTURE_COMPLETE) {
        DevicePushEvent(128, 1, 0);
        return false;
    }
    for (const Mapping& m : kMappings) {
        if (m.dcEvent == event.ulEvent) {
            DevicePushEvent(m.kind, m.first ? p1 : 0, m.second ? p2 : 0);
            return false;
        }
    }
    return true;
}

void CHvDevice::queuePropertyChange(DeviceSession& session, uint32_t kind, const DcPropData& prop)
{
    const uint32_t selector = prop.usPropSel;
    if (selector >= kDcPropSelectorCount) {
        DevicePushEvent(0, 0, 0);
        return;
    }
    const PropertyChangeEvents result = propertyChangeEvents(kind, selector, static_cast<uint32_t>(prop.lValue),
                                                             ConvertCapabilityType(selector), session.statusWord);
    if (result.cameraFault) {
        DeviceSetLastError(11, LOCATION, 0);
        queueLastError();
        return;
    }
    for (const DeviceEvent& e : result.events)
        DevicePushEvent(e.kind, e.param1, e.param2);
}

bool CHvDevice::DeviceGetNextEvent(int32_t sourceID, DcDeviceEvent* out)
{
    if (out == nullptr)
        return true;
    out->ulQueueLength = 0;
    DeviceGetEvent(sourceID, 0);
    DeviceEvent event;
    DevicePopEvent(&event.kind, &event.param1, &event.param2);
    if (event.kind == 0)
        return true;
    out->ulQueueLength = 1;
    out->ulEvent = event.kind;
    if (event.kind == 3 || event.kind == 4) {
        out->stProp.usPropSel = static_cast<uint16_t>(event.param1);
        out->stProp.lValue = static_cast<int32_t>(event.param2);
    } else {
        out->ulParam1 = event.param1;
        out->ulParam2 = event.param2;
    }
    return false;
}

bool CHvDevice::DeviceIsSessionOpen(int32_t sourceID) { return m_sessions.count(sourceID) != 0; }

uint32_t CHvDevice::DeviceGetDcDeviceId(int32_t sourceID)
{
    DeviceSession* session = findSession(sourceID, LOCATION);
    return session ? session->sessionHandle : 0;
}

void CHvDevice::DeviceGetLastError(int32_t* kind, uint32_t* code, int32_t* detail)
{
    if (kind)
        *kind = m_lastErrorKind;
    if (code)
        *code = m_lastErrorCode;
    if (detail)
        *detail = m_lastErrorDetail;
}

void CHvDevice::DeviceSetLastDcError(const uint32_t* classAndDetail, uint32_t location)
{
    if (classAndDetail == nullptr)
        return;
    m_lastErrorKind = DcErrorKind(classAndDetail[0]);
    m_lastErrorDetail = static_cast<int32_t>(classAndDetail[1]);
    m_lastErrorCode = kLocationUnit + (location & 0xFFFF);
}

void CHvDevice::DeviceSetLastError(int32_t kind, uint32_t location, int32_t detail)
{
    m_lastErrorKind = kind;
    m_lastErrorDetail = detail;
    m_lastErrorCode = kLocationUnit + (location & 0xFFFF);
}

int32_t CHvDevice::DeviceSetLastDcErrorCode(DcResult result, uint32_t location)
{
    m_lastErrorKind = DcErrorKind(result >> 24);
    m_lastErrorDetail = static_cast<int32_t>(result & 0xFFFFFF);
    m_lastErrorCode = kLocationUnit + (location & 0xFFFF);
    return m_lastErrorKind;
}

void CHvDevice::DevicePushEvent(uint32_t kind, uint32_t param1, uint32_t param2)
{
    m_events.push_back({kind, param1, param2});
}

void CHvDevice::DevicePopEvent(uint32_t* kind, uint32_t* param1, uint32_t* param2)
{
    DeviceEvent event;
    if (!m_events.empty()) {
        event = m_events.front();
        m_events.pop_front();
    }
    if (kind)
        *kind = event.kind;
    if (param1)
        *param1 = event.param1;
    if (param2)
        *param2 = event.param2;
}

int32_t CHvDevice::DcErrorKind(uint32_t resultClass)
{
    static constexpr int32_t kKinds[] = {0,   7,   3,   3,   9,   9,   21,  70,  114, 119, 5,   32,
                                         11,  77,  121, 120, 122, 25,  1,   22,  123, 124, 126, 131,
                                         132, 145, 150, 151, 152, 5,   164, 136, 137, 165};
    if (resultClass < std::size(kKinds))
        return kKinds[resultClass];
    return resultClass == 0x10000001u ? 7 : 5;
}

bool CHvDevice::hasCapability(uint32_t capability) const
{
    const std::vector<TrovCapabilityEntry>* list = GetModelCapabilityList();
    if (list == nullptr)
        return false;
    return std::any_of(list->begin(), list->end(),
                       [capability](const TrovCapabilityEntry& e) { return e.capId == capability; });
}

uint32_t CHvDevice::ConvertCapabilityType(uint32_t propSel) const
{
    if (propSel >= kDcPropSelectorCount) {
        hvlog::text(hvlog::kLevelError, hvlog::kCategoryFailure, kUnit, "ConvertCapabilityType", __LINE__,
                    "No Event Property code");
        return 0;
    }
    const uint32_t capability = kCapabilityOfSelector[propSel];
    switch (capability) {
    case kNoCapability:
        hvlog::text(hvlog::kLevelError, hvlog::kCategoryFailure, kUnit, "ConvertCapabilityType", __LINE__,
                    "No Event Property code");
        return 0;
    case kByModelBit: {
        const uint32_t bit = m_primaryModelBit;
        return (bit == 1 || bit == 2 || bit == 512 || bit == 8192) ? 0x8458 : 0x8533;
    }
    case kByCapabilityList:
        return hasCapability(0x8530) ? 0x8530 : 0x8106;
    default:
        return capability;
    }
}

bool CHvDevice::IsCapGetRequired(uint32_t propSel, void* userData)
{
    auto* device = static_cast<CHvDevice*>(userData);
    if (device == nullptr) {
        hvlog::write("%d %d %s %s %d ptrDevice is null", hvlog::kLevelError, hvlog::kCategoryFailure, kUnit,
                     "IsCapGetRequired", __LINE__);
        return false;
    }
    const uint32_t capability = device->ConvertCapabilityType(propSel);
    if (capability == 0) {
        hvlog::write("%d %d %s %s %d ConvertCapabilityType returns 0 ulPropSel = %d", hvlog::kLevelError,
                     hvlog::kCategoryFailure, kUnit, "IsCapGetRequired", __LINE__, propSel);
        return false;
    }
    const bool supported = device->hasCapability(capability);
    hvlog::write(supported ? "%d %d %s %s %d Capability %d supported" : "%d %d %s %s %d Capability %d not supported",
                 hvlog::kLevelError, hvlog::kCategoryFailure, kUnit, "IsCapGetRequired", __LINE__, capability);
    return supported;
}

DeviceSession* CHvDevice::findSession(int32_t sourceID, uint32_t location)
{
    const auto it = m_sessions.find(sourceID);
    if (it == m_sessions.end()) {
        DeviceSetLastError(3, location, 0);
        return nullptr;
    }
    return it->second.get();
}

bool CHvDevice::sendCommand(uint32_t command, void* record, uint32_t location)
{
    const DcResult result = HvDevCtrlEntry(command, record);
    if (dcSucceeded(result))
        return true;
    DeviceSetLastDcErrorCode(result, location);
    return false;
}

// ---- Property operations ----

bool CHvDevice::propertyCommand(int32_t sourceID, DcPropParam& param, uint16_t selector, uint32_t mode,
                                uint32_t location)
{
    DeviceSession* session = findSession(sourceID, location);
    if (session == nullptr)
        return false;
    param.ulDeviceNo = session->sessionHandle;
    param.ulSet = mode;
    param.stProp.usPropSel = selector;
    return sendCommand(DC_CMD_GETSET_PROP, &param, location);
}

bool CHvDevice::rangeProperty(DeviceRangeRecord* record, uint16_t selector, uint32_t mode, uint32_t location)
{
    DcPropParam param{};
    if (mode == 1)
        param.stProp.lValue = record->lValue;
    param.stProp.lDefault = record->lDefault;
    param.stProp.lMinimum = record->lMinimum;
    param.stProp.lMaximum = record->lMaximum;
    if (!propertyCommand(record->header.lSourceID, param, selector, mode, location))
        return false;
    if (mode == 0) {
        record->lValue = param.stProp.lValue;
        record->lDefault = param.stProp.lDefault;
        record->lMinimum = param.stProp.lMinimum;
        record->lMaximum = param.stProp.lMaximum;
        record->llValue = param.stProp.llValue;
        record->ucGetSet = param.stProp.ucGetSet;
    }
    return true;
}

bool CHvDevice::enumProperty(DeviceEnumRecord* record, uint16_t selector, uint32_t mode, uint32_t location)
{
    DcPropParam param{};
    if (mode == 1)
        param.stProp.lValue = record->lValue;
    if (!propertyCommand(record->header.lSourceID, param, selector, mode, location))
        return false;
    if (mode == 0) {
        record->lValue = param.stProp.lValue;
        record->lDefault = param.stProp.lDefault;
        record->ucGetSet = param.stProp.ucGetSet;
        record->ulCount =
            copyValues(record->alValues, param.stProp.alEnumValue, param.stProp.usNumOfValues, kDcEnumCapacity);
    }
    return true;
}

bool CHvDevice::textProperty(DeviceTextRecord* record, uint16_t selector, uint32_t mode, uint32_t location)
{
    DcPropParam param{};
    if (mode == 1) {
        // Texts longer than the record's field are cut to it.
        const uint32_t length = copyValues(param.stProp.achText, record->achText, record->lLength, kDcTextCapacity);
        param.stProp.ucTextLength = static_cast<uint8_t>(length);
    }
    if (!propertyCommand(record->header.lSourceID, param, selector, mode, location))
        return false;
    if (mode == 0)
        record->lLength = static_cast<int32_t>(
            copyValues(record->achText, param.stProp.achText, param.stProp.ucTextLength, kDcTextCapacity));
    return true;
}

bool CHvDevice::arrayProperty(DeviceArrayRecord* record, uint16_t selector, uint32_t mode, uint32_t location)
{
    DcPropParam param{};
    if (mode == 1)
        param.stProp.ulArrayCount =
            copyValues(param.stProp.aulArray, record->alValues, record->lCount, kDcArrayCapacity);
    if (!propertyCommand(record->header.lSourceID, param, selector, mode, location))
        return false;
    if (mode == 0) {
        record->lDefaultCount = static_cast<int32_t>(copyValues(
            record->alDefaultValues, param.stProp.aulDefaultArray, param.stProp.ulDefaultArrayCount, kDcArrayCapacity));
        record->lCount = static_cast<int32_t>(
            copyValues(record->alValues, param.stProp.aulArray, param.stProp.ulArrayCount, kDcArrayCapacity));
        record->ucGetSet = param.stProp.ucGetSet;
    }
    return true;
}

#define DEVICE_BODY_R rangeProperty
#define DEVICE_BODY_E enumProperty
#define DEVICE_BODY_T textProperty
#define DEVICE_BODY_A arrayProperty
#define DEVICE_DEFINE_GetSet(name, kind, sel)                                          \
    bool CHvDevice::name(DEVICE_RECORD_##kind* record, uint32_t mode)                 \
    {                                                                                  \
        return record && DEVICE_BODY_##kind(record, sel, mode, LOCATION);             \
    }
#define DEVICE_DEFINE_GetOnly(name, kind, sel)                                         \
    bool CHvDevice::name(DEVICE_RECORD_##kind* record)                                \
    {                                                                                  \
        return record && DEVICE_BODY_##kind(record, sel, 0, LOCATION);                \
    }
#define DEVICE_PROPERTY(name, kind, sel, mode) DEVICE_DEFINE_##mode(name, kind, sel)
#define DEVICE_PROPERTY_OWN_BODY(name, kind, sel, mode)
#define DEVICE_ACTION(name, act, p1, p2, p3, log)                                      \
    bool CHvDevice::name(DeviceActionRecord* record)                                  \
    {                                                                                  \
        if (record == nullptr)                                                         \
            return false;                                                              \
        const uint32_t P1 = record->ulParam1, P2 = record->ulParam2, P3 = record->ulParam3; \
        (void)P1, (void)P2, (void)P3;                                                 \
        return action(record, act, p1, p2, p3, log, #name, LOCATION);                 \
    }
#define DEVICE_AE_LOCK(name, p1, p2, p1Other)                                          \
    bool CHvDevice::name(DeviceActionRecord* record)                                  \
    {                                                                                  \
        const bool eightyOne = m_primaryModelBit == 8192;                              \
        return record && action(record, DC_ACT_CHANGE_AE_LOCK, eightyOne ? p1 : p1Other, eightyOne ? p2 : 0, 0, "", \
                                #name, LOCATION);                                      \
    }
#include "DeviceOperations.def"
#undef DEVICE_PROPERTY
#undef DEVICE_ACTION
#undef DEVICE_AE_LOCK

bool CHvDevice::action(const DeviceActionRecord* record, uint32_t act, uint32_t p1, uint32_t p2, uint32_t p3,
                       const char* log, const char* function, uint32_t location)
{
    logInfo(function, __LINE__, log);
    DeviceSession* session = findSession(record->header.lSourceID, location);
    if (session == nullptr)
        return false;
    DcExecute execute{session->sessionHandle, act, static_cast<int32_t>(p1), p2, p3};
    return sendCommand(DC_CMD_EXECUTE, &execute, location);
}

bool CHvDevice::DeviceLensInfo_D102(DeviceRangeRecord* record)
{
    if (record == nullptr || !rangeProperty(record, 213, 0, LOCATION))
        return false;
    return findSession(record->header.lSourceID, LOCATION) != nullptr;
}

bool CHvDevice::LensInfoReadsGroupWord(uint32_t modelBit)
{
    constexpr uint32_t kReading = 1 | 2 | 4 | 8 | 16 | 32 | 64 | 128 | 1024 | 2048 | 4096 | 8192 | 16384;
    return modelBit != 0 && (modelBit & (modelBit - 1)) == 0 && (modelBit & kReading) != 0;
}

bool CHvDevice::DeviceLensInfo_D0E2(DeviceRangeRecord* record)
{
    if (record == nullptr || !rangeProperty(record, 259, 0, LOCATION))
        return false;
    if (findSession(record->header.lSourceID, LOCATION) == nullptr)
        return false;
    DeviceRangeRecord second{};
    second.header = record->header;
    const uint32_t bit = m_primaryModelBit;
    if (LensInfoReadsGroupWord(bit)) {
        if (rangeProperty(&second, 260, 0, LOCATION)) {
            const uint32_t c = static_cast<uint32_t>(second.lValue);
            uint32_t d = 0;
            d |= ((c >> 4) & 3u) << 2;
            d |= ((c >> 6) & 1u) << 5;
            d |= ((c >> 7) & 1u) << 9;
            d |= ((c >> 8) & 1u) << 14;
            record->lValue = static_cast<int32_t>(static_cast<uint32_t>(record->lValue) | d);
        } else if (bit != 64) {
            return false;
        }
    }
    second = DeviceRangeRecord{};
    second.header = record->header;
    if (!rangeProperty(&second, 257, 0, LOCATION))
        return false;
    uint32_t value = static_cast<uint32_t>(record->lValue);
    switch (second.lValue) {
    case 100:
        value = (value & ~0x3183u) | 0x1000u;
        break;
    case 149:
    case 155:
    case 157:
        value = (value & ~0x3183u) | 0x2000u;
        break;
    default:
        value &= ~0x3000u;
        break;
    }
    record->lValue = static_cast<int32_t>(value);
    return true;
}

bool CHvDevice::DevicePreCapture(DeviceRangeRecord* record)
{
    if (record == nullptr)
        return false;
    DeviceSession* session = findSession(record->header.lSourceID, LOCATION);
    if (session == nullptr)
        return false;
    DcExecute execute{session->sessionHandle, DC_ACT_PRE_CAPTURE, record->lValue, 0, 0};
    return sendCommand(DC_CMD_EXECUTE, &execute, LOCATION);
}

// ---- Object and data operations ----

// Commands whose record is the caller's own: the session field is filled
// here; a failure is logged with the given text when there is one.
bool CHvDevice::ownRecordCommand(int32_t sourceID, uint32_t& sessionField, uint32_t command, void* record,
                                 uint32_t location, const char* function, const char* failure)
{
    DeviceSession* session = record ? findSession(sourceID, location) : nullptr;
    if (session == nullptr)
        return false;
    sessionField = session->sessionHandle;
    if (sendCommand(command, record, location))
        return true;
    if (failure != nullptr)
        logError(function, __LINE__, failure);
    return false;
}

bool CHvDevice::DeviceGetFileInfo(DeviceRequestHeader* header, DcFileInfo* info)
{
    if (header == nullptr || info == nullptr)
        return false;
    info->ulObjectHandle = header->ulObjectHandle;
    return ownRecordCommand(header->lSourceID, info->ulSession, DC_CMD_GET_FILEINFO, info, LOCATION,
                            "DeviceGetFileInfo", " Error in comand DC_CMD_GET_FILEINFO. ");
}

bool CHvDevice::DeviceGetRecordingInfo(DeviceRequestHeader* header, DcRecInfo* info)
{
    if (header == nullptr || info == nullptr)
        return false;
    info->ulObjectHandle = header->ulObjectHandle;
    return ownRecordCommand(header->lSourceID, info->ulSession, DC_CMD_GET_RECINFO, info, LOCATION,
                            "DeviceGetRecordingInfo", " Error in comand DC_CMD_GET_RECINFO. ");
}

bool CHvDevice::DeviceReadData(DeviceReadRecord* record)
{
    if (record == nullptr)
        return false;
    DeviceSession* session = findSession(record->header.lSourceID, LOCATION);
    if (session == nullptr)
        return false;
    const bool fast = record->ulKind == 7;
    DcGetPicture picture{session->sessionHandle,
                         record->header.ulObjectHandle,
                         record->ulKind,
                         fast ? record->ulParam : 0,
                         fast ? 0 : record->ulOffset,
                         0,
                         record->ulSize,
                         record->pBuffer};
    if (!sendCommand(DC_CMD_GET_PICTURE, &picture, LOCATION)) {
        logError("DeviceReadData", __LINE__, " Error in comand DC_CMD_GET_PICTURE. ");
        return false;
    }
    if (fast) {
        record->ulOffset = picture.ulOffset;
        record->ulSecondSize = picture.ulSecondSize;
    }
    record->ulSize = picture.ulSize;
    return true;
}

bool CHvDevice::DeviceDateTime(int32_t sourceID, DcDateTime* record, uint32_t set)
{
    if (record == nullptr)
        return false;
    record->ulSet = set;
    return ownRecordCommand(sourceID, record->ulSession, DC_CMD_GETSET_DATE, record, LOCATION, "DeviceDateTime",
                            " Error in comand DC_CMD_GETSET_DATE. ");
}

bool CHvDevice::DeviceGetDateTime(int32_t sourceID, DcDateTime* record) { return DeviceDateTime(sourceID, record, 0); }

bool CHvDevice::DeviceSetDateTime(int32_t sourceID, DcDateTime* record) { return DeviceDateTime(sourceID, record, 1); }

bool CHvDevice::DeviceGetLockCamera(int32_t sourceID, DcGetLock* record)
{
    return record && ownRecordCommand(sourceID, record->ulSession, DC_CMD_GET_LOCK, record, LOCATION,
                                      "DeviceGetLockCamera", " Error in comand DC_CMD_GET_LOCK. ");
}

bool CHvDevice::DeviceSetPresetWBData(int32_t sourceID, DcPresetWB* record)
{
    return record && ownRecordCommand(sourceID, record->ulSession, DC_CMD_SET_PRESET_WB, record, LOCATION,
                                      "DeviceSetPresetWBData", nullptr);
}

bool CHvDevice::DeviceGetLiveViewSize(int32_t sourceID, DcLiveViewSize* record)
{
    return record && ownRecordCommand(sourceID, record->ulSession, DC_CMD_GET_LIVEVIEW_SIZE, record, LOCATION,
                                      "DeviceGetLiveViewSize", nullptr);
}

// The data operations: one command record made from the caller's record;
// copySize writes the command's answered size back after success.
template <class Make>
bool CHvDevice::dataCommand(DeviceDataRecord* r, uint32_t command, uint32_t location, bool copySize, Make make)
{
    DeviceSession* session = r ? findSession(r->header.lSourceID, location) : nullptr;
    if (session == nullptr)
        return false;
    auto record = make(session->sessionHandle, *r);
    if (!sendCommand(command, &record, location))
        return false;
    if constexpr (requires { record.ulSize; }) {
        if (copySize)
            r->ulSize = record.ulSize;
    }
    return true;
}

bool CHvDevice::DeviceGetLookPrfData(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GETSET_LOOKPRF_DATA, LOCATION, false, [](uint32_t s, const DeviceDataRecord& d) { return DcLookPrfData{s, 0, d.ulParam1, d.ulParam4, d.ulSize, d.ulParam2, d.pData}; });
}

bool CHvDevice::DeviceSetLookPrfData(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GETSET_LOOKPRF_DATA, LOCATION, false, [](uint32_t s, const DeviceDataRecord& d) { return DcLookPrfData{s, 1, d.ulParam1, d.ulParam4, d.ulSize, d.ulParam2, d.pData}; });
}

bool CHvDevice::DeviceGetLookPrfInfo(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GET_LOOKPRF_INFO, LOCATION, false, [](uint32_t s, const DeviceDataRecord& d) { return DcLookPrfInfo{s, d.ulParam1, d.ulParam2, d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceGetMovieLookPrfInfo(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GET_MOVIE_LOOKPRF_INFO, LOCATION, false, [](uint32_t s, const DeviceDataRecord& d) { return DcLookPrfInfo{s, d.ulParam1, d.ulParam2, d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceGetXFHandles(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GET_XF_HANDLES, LOCATION, true, [](uint32_t s, const DeviceDataRecord& d) { return DcXFHandles{s, d.ulParam1, d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceGetXFAttrDesc(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GET_XF_ATTR_DESC, LOCATION, true, [](uint32_t s, const DeviceDataRecord& d) { return DcXFAttrDesc{s, d.ulParam1, d.ulParam2, d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceGetXFGroupAttrDesc(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GET_XF_GROUP_ATTR_DESC, LOCATION, true, [](uint32_t s, const DeviceDataRecord& d) { return DcXFAttrDesc{s, d.ulParam1, d.ulParam2, d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceGetXFAttrValue(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GETSET_XF_ATTR_VALUE, LOCATION, true, [](uint32_t s, const DeviceDataRecord& d) { return DcXFAttrValue{s, 0, d.ulParam1, d.ulParam2, d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceSetXFAttrValue(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GETSET_XF_ATTR_VALUE, LOCATION, false, [](uint32_t s, const DeviceDataRecord& d) { return DcXFAttrValue{s, 1, 0, 0, d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceGetXFGroupAttrValue(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GETSET_XF_GROUP_ATTR_VALUE, LOCATION, true, [](uint32_t s, const DeviceDataRecord& d) { return DcXFAttrValue{s, 0, d.ulParam1, d.ulParam2, d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceSetXFGroupAttrValue(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GETSET_XF_GROUP_ATTR_VALUE, LOCATION, false, [](uint32_t s, const DeviceDataRecord& d) { return DcXFAttrValue{s, 1, 0, 0, d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceGetManualSettingLensData(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GET_MANUAL_SETTING_LENS_DATA, LOCATION, false, [](uint32_t s, const DeviceDataRecord& d) { return DcLensData{s, 0, d.ulParam1, d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceSetInstance(uint32_t instance)
{
    return sendCommand(DC_CMD_SET_INSTANCE, reinterpret_cast<void*>(static_cast<uintptr_t>(instance)), LOCATION);
}

bool CHvDevice::DeviceSetCallbacks(DcNotifyProc notify, DcLogProc log)
{
    DcCallbacks callbacks{notify, log};
    return sendCommand(DC_CMD_SET_CALLBACKS, &callbacks, LOCATION);
}

bool CHvDevice::DeviceGetSkinToneBalanceDataSet(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GETSET_SKIN_TONE_BALANCE, LOCATION, true, [](uint32_t s, const DeviceDataRecord& d) { return DcSkinToneBalance{s, 0, d.ulParam1, d.ulParam2, d.ulParam3, d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceSetSkinToneBalanceDataSet(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GETSET_SKIN_TONE_BALANCE, LOCATION, false, [](uint32_t s, const DeviceDataRecord& d) { return DcSkinToneBalance{s, 1, d.ulParam1, d.ulParam2, 0, d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceGetSpecialShootingInfo(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GET_SPECIAL_SHOOTING_INFO, LOCATION, false, [](uint32_t s, const DeviceDataRecord& d) { return DcSpecialShootingInfo{s, 0, static_cast<uint16_t>(d.ulParam1), d.ulSize, d.pData}; });
}

bool CHvDevice::DeviceGetStorageInfo(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GET_STORAGE_INFO, LOCATION, false, [](uint32_t s, const DeviceDataRecord& d) { return DcStorageInfo{s, 0, d.ulSize, d.ulParam1, d.pData}; });
}

bool CHvDevice::DeviceGetStorageIDs(DeviceDataRecord* r)
{
    return dataCommand(r, DC_CMD_GET_STORAGE_ID_LIST, LOCATION, false, [](uint32_t s, const DeviceDataRecord& d) { return DcStorageIDList{s, 0, d.ulSize, d.pData}; });
}

