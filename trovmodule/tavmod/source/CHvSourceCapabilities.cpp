/*
 * Implements capabilities that report on a camera: its items, name, version, interface, data types
 * and battery level, and a folder for disk acquisition. Each reaches the source through its parent
 * link, and those that need the camera borrow the source's facade from there. Name and battery
 * level are read from the camera, the interface and data types are fixed values, and the folder is
 * only kept in memory. Failures are recorded in the capability's own error object, often copied
 * from the facade or the child manager.
 */
#include "CHvSourceCapabilities.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "HvClassCreators.h"
#include "HvModuleLog.h"
#include "HvStandardCapability.h"
#include "HvTrovConstants.h"

namespace {

constexpr uint32_t kUnit = 0x51;
constexpr size_t kTextRoom = kHvTROVTextBytes - 1;

// Gives an empty pointer when the parent has no capability manager; the two Initialize methods
// that call this then fail. The source registers capability 3 ahead of the configured ones.
HvComPtr<IHvEventProc> eventInterfaceOf(CHvParent& parent)
{
    auto manager = hvQueryParent<IHvCapabilityManager>(parent, hv::kIID_CapabilityManager);
    return manager ? hvQuery<IHvEventProc>(manager->FindCapability(3), hv::kIID_EventProc) : HvComPtr<IHvEventProc>{};
}

} // namespace

// The query leaves a count on the parent, which ReleaseParent gives back at once. The result is
// therefore borrowed: callers must not release it, and it is good only while the source keeps its
// facade. It can be null even when the query succeeds, as before the source opens.
IHvQK2DeviceControl* hvSourceFacade(CHvParent& parent)
{
    IHvQK2DeviceControl* facade = nullptr;
    if (parent.QueryParent(hv::kIID_DeviceControl, reinterpret_cast<void**>(&facade)) != hv::kHvOk) {
        return nullptr;
    }
    parent.ReleaseParent();
    return facade;
}

IHvUnknown* createCHvCapSourceChildren() { return hvNewInstance<CHvCapSourceChildren, IHvCapability>(); }
IHvUnknown* createCHvCapSourceName() { return hvNewInstance<CHvCapSourceName, IHvCapability>(); }
IHvUnknown* createCHvCapSourceVersion() { return hvNewInstance<CHvCapSourceVersion, IHvCapability>(); }
IHvUnknown* createCHvCapSourceInterface() { return hvNewInstance<CHvCapSourceInterface, IHvCapability>(); }
IHvUnknown* createCHvCapSourceDataTypes() { return hvNewInstance<CHvCapSourceDataTypes, IHvCapability>(); }
IHvUnknown* createCHvCapBatteryLevel() { return hvNewInstance<CHvCapBatteryLevel, IHvCapability>(); }
IHvUnknown* createCHvCapAcceptDiskAcquisition()
{
    return hvNewInstance<CHvCapAcceptDiskAcquisition, IHvCapability>();
}

// --- children -----------------------------------------------------------------

int32_t CHvCapSourceChildren::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_Self:
    case hv::kIID_Capability:
        return hvAnswer(static_cast<IHvCapability*>(this), this, out);
    case hv::kIID_Error:
        return hvAnswer(static_cast<IHvError*>(&m_error), this, out);
    case hv::kIID_Parent:
        return hvAnswer(static_cast<IHvParent*>(&m_parent), this, out);
    case hv::kIID_Initialize:
        return hvAnswer(static_cast<IHvInitialize*>(this), this, out);
    default:
        return hvRefuse(out);
    }
}

bool CHvCapSourceChildren::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, {7, 12, hv::kOpGet | hv::kOpGetArray, 1007}, m_error, hv::errCode(kUnit, __LINE__));
}

// Callers pass their own __LINE__, so the error code names the check that failed and not this
// helper.
int32_t CHvCapSourceChildren::fail(int32_t kind, uint32_t line)
{
    m_error.SetError(kind, hv::errCode(kUnit, line), 0);
    return hv::kOpFailed;
}

// Reading takes two calls. For a camera with three items, kCmdGet reports ulCount 3 and
// wElementBytes 4; the caller then points pData at 12 bytes and sends kCmdGetArray with the same
// record to receive the ids.
int32_t CHvCapSourceChildren::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (!hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl)) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    if (command != hv::kCmdGet && command != hv::kCmdGetArray) {
        return fail(hv::kErrNotSupported, __LINE__);
    }
    if (dataType != hv::kDataEnum || data == nullptr) {
        return fail(hv::kErrDataType, __LINE__);
    }
    auto children = hvQueryParent<IHvChildManager>(m_parent, hv::kIID_ChildManager);
    if (!children) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    // Fills the id list on first use; the iterator below would otherwise find nothing to count.
    if (!children->PopulateChildIDs()) {
        m_error.CopyError(children.get());
        return hv::kOpFailed;
    }
    auto iterator = HvComPtr<IHvIDIterator>::adopt(children->NewIDListIterator());
    if (!iterator) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    auto* record = static_cast<tagHvTROVEnum*>(data);
    const uint32_t count = iterator->GetCount();
    if (command == hv::kCmdGet) {
        record->ulType = 2;
        record->ulCount = count;
        record->ulIndex = 0;
        record->ulDefaultIndex = 0;
        record->wElementBytes = 4;
        return hv::kOpDone;
    }
    // The count is taken afresh in each call, so a list that changed since kCmdGet is refused here
    // before anything is written to the caller's array.
    if (record->ulCount != count) {
        return fail(hv::kErrBufferSize, __LINE__);
    }
    if (record->ulType != 2 || record->wElementBytes != 4 || (count != 0 && record->pData == nullptr)) {
        return fail(hv::kErrDataType, __LINE__);
    }
    // The set puts the ids in ascending order, whatever order the manager lists them in.
    std::set<uint32_t> ids;
    for (iterator->First(); !iterator->IsDone(); iterator->Next()) {
        ids.insert(iterator->GetID());
    }
    std::copy(ids.begin(), ids.end(), static_cast<uint32_t*>(record->pData));
    return hv::kOpDone;
}

// --- name, version, interface ---------------------------------------------------

bool CHvCapSourceName::Initialize()
{
    setIdentity(9, 1, hv::kOpGet, 1009);
    return true;
}

bool CHvCapSourceVersion::Initialize()
{
    // Described as "Name", as the name capability is.
    setIdentity(kHvTROVCapability_SourceVersion, 1, hv::kOpGet, 1009);
    return true;
}

std::string CHvCapSourceName::pick(const TrovSourceInfo& info) const
{
    // strnlen bounds the read, as a name that fills the whole field may have no terminator.
    return std::string(cameraModelOf(std::string_view(info.name, strnlen(info.name, sizeof info.name))));
}

std::string CHvCapSourceVersion::pick(const TrovSourceInfo& info) const
{
    return std::string(info.version, strnlen(info.version, sizeof info.version));
}

// Looks the facade up on each read and does not store it, so a reopened source is read through its
// current facade. Which field of the record becomes the text is left to pick.
bool CHvCapSourceName::ReadValue(IHvUnknown**)
{
    IHvQK2DeviceControl* facade = hvSourceFacade(m_parent);
    auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl);
    if (facade == nullptr || !ids) {
        fail(hv::kErrUnexpected, __LINE__, nullptr, "ReadValue");
        return false;
    }
    TrovSourceInfo info{};
    info.sourceId = ids->GetSourceID();
    if (!facade->GetSourceInfo(&info)) {
        m_error.CopyError(facade);
        return false;
    }
    return SetText(pick(info).c_str());
}

bool CHvCapSourceInterface::Initialize()
{
    setIdentity(11, 1, hv::kOpGet, 1011);
    m_szText = "USB";
    return true;
}

// --- data types -----------------------------------------------------------------

bool CHvCapSourceDataTypes::Initialize()
{
    m_events = eventInterfaceOf(m_parent);
    if (!m_events) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, __LINE__), 0);
        return false;
    }
    // 13 is 1 + 4 + 8, one bit for each of the three kinds.
    m_ulValue = 13; // image, movie and thumbnail
    m_ulResourceID = 1012;
    return true;
}

// --- battery level --------------------------------------------------------------

bool CHvCapBatteryLevel::Initialize()
{
    // Kept for later reads without a count of its own, so it must not be used once the source has
    // dropped its facade.
    m_pFacade = hvSourceFacade(m_parent);
    m_events = eventInterfaceOf(m_parent);
    if (m_pFacade == nullptr || !hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl) || !m_events) {
        fail(hv::kErrUnexpected, __LINE__, nullptr, "Initialize");
        return false;
    }
    m_defaultValue = 0;
    setIdentity(kHvTROVCapability_BatteryLevel, 1, hv::kOpGet, 1048);
    return ReadValue(nullptr);
}

bool CHvCapBatteryLevel::ReadValue(IHvUnknown**)
{
    auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl);
    if (m_pFacade == nullptr || !ids) {
        fail(hv::kErrUnexpected, __LINE__, nullptr, "ReadValue");
        return false;
    }
    DevCommand command{};
    command.lSourceID = static_cast<int32_t>(ids->GetSourceID());
    if (!m_pFacade->GetBatteryLevel_D101(&command)) {
        m_error.CopyError(m_pFacade);
        return false;
    }
    // An answer of 1 settles the value as -1 and the second query is not sent.
    if (command.lValue == 1) {
        m_value = -1;
        return true;
    }
    // Cleared so that nothing from the first answer travels with the second request.
    command = DevCommand{};
    command.lSourceID = static_cast<int32_t>(ids->GetSourceID());
    if (!m_pFacade->GetBatteryLevel_5001(&command)) {
        m_error.CopyError(m_pFacade);
        return false;
    }
    m_value = command.lValue;
    return true;
}

// Works as a refresh: the argument is ignored and the level is read from the camera again. If that
// read fails, m_value stays as it was and nobody is notified. Otherwise observers and the event go
// out even when the level has not changed.
bool CHvCapBatteryLevel::SetValue(uint32_t)
{
    const int32_t old = m_value;
    if (!ReadValue(nullptr)) {
        return false;
    }
    hvlog::write("%d %d %s %s %d Old battery level = %d, Updated battery level = %d", hvlog::kLevelInfo, 6,
                 "trovmodule/tavmod/hvcapbatterylevel", "SetValue", __LINE__, old, m_value);
    notifyObservers();
    if (m_events) {
        m_events->FireEvent(kHvTROVEvent_CapChangeValueOnly, kHvTROVCapability_BatteryLevel);
    }
    // Tested after the notifications, so a drop from 40 to 0 is still announced although the call
    // then fails with kind 113. The special value -1 passes.
    if (m_value == 0) {
        fail(113, __LINE__, nullptr, "SetValue");
        return false;
    }
    return true;
}

// --- accept disk acquisition ------------------------------------------------------

int32_t CHvCapAcceptDiskAcquisition::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_TransGeneric) {
        return hvAnswer(static_cast<IHvTransGeneric*>(this), static_cast<IHvCapability*>(this), out);
    }
    // Refused here, before the string base class is asked, so that the value is offered through
    // the generic interface instead.
    if (iid == hv::kIID_TransString) {
        return hvRefuse(out);
    }
    return CHvCapString::QueryInterface(iid, out);
}

bool CHvCapAcceptDiskAcquisition::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, 14, true, {});
}

bool CHvCapAcceptDiskAcquisition::Initialize()
{
    setIdentity(kHvTROVCapability_AcceptDiskAcquisition, 1, hv::kOpGet | hv::kOpSet, 1056);
    if (hvSourceFacade(m_parent) == nullptr || !hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl)) {
        fail(hv::kErrUnexpected, __LINE__, nullptr, "Initialize");
        return false;
    }
    m_szText.clear();
    return true;
}

int32_t CHvCapAcceptDiskAcquisition::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (dataType != hv::kDataGeneric) {
        return fail(hv::kErrDataType, __LINE__);
    }
    // A set with null data does not enter this branch; it goes on to the string base class with
    // the other commands.
    if (command == hv::kCmdSet && data != nullptr && (m_ulOperations & hv::kOpSet) != 0) {
        // The folder is only stored, never written to the camera: an observer
        // that refuses to hear of it does not make the set fail.
        SetValue(data);
        WriteValue(task);
        return hv::kOpDone;
    }
    // The text protocol of a string capability, over the caller's 256 bytes.
    return CHvCapString::Operation(command, hv::kDataText, data, task);
}

// Null stores an empty text, and longer input is cut to kTextRoom characters. The bounded copy
// also supplies the terminator that SetText needs.
bool CHvCapAcceptDiskAcquisition::SetValue(const void* value)
{
    const auto* text = static_cast<const char*>(value);
    return SetText(text != nullptr ? std::string(text, strnlen(text, kTextRoom)).c_str() : "");
}

// With a null buffer the size reported leaves out the terminator, but the copy needs room for it.
// For a text of 5 characters the first call gives 5, and the second needs a buffer of at least 6.
bool CHvCapAcceptDiskAcquisition::GetValue(void* out, uint32_t* size)
{
    if (size == nullptr) {
        return false;
    }
    if (out == nullptr) {
        *size = static_cast<uint32_t>(m_szText.size());
        return true;
    }
    if (*size < m_szText.size() + 1) {
        fail(hv::kErrBufferSize, __LINE__, nullptr, "GetValue");
        return false;
    }
    std::memcpy(out, m_szText.c_str(), m_szText.size() + 1);
    return true;
}
