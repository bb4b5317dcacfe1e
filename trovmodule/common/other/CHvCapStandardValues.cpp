#include "CHvCapStandardValues.h"

#include <cstring>
#include <vector>

#include "HvClassCreators.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "IHvQK2DeviceControl.h"

namespace {

int32_t failWith(CHvError& error, int32_t kind, uint32_t code, const char* log = nullptr,
                 const char* function = "Operation")
{
    if (log != nullptr) {
        hvstd::logFailure(function, static_cast<int>(code & 0xFFFF), log);
    }
    error.SetError(kind, code, 0);
    return hv::kOpFailed;
}

} // namespace

IHvUnknown* createCHvCapIsAlive()
{
    return hvNewInstance<CHvCapIsAlive, IHvCapability>();
}

IHvUnknown* createCHvCapChildren()
{
    return hvNewInstance<CHvCapChildren, IHvCapability>();
}

IHvUnknown* createCHvCapName()
{
    return hvNewInstance<CHvCapName, IHvCapability>();
}

IHvUnknown* createCHvCapModuleType()
{
    return hvNewInstance<CHvCapModuleType, IHvCapability>();
}

// --- asynchronous rate --------------------------------------------------------

int32_t CHvCapAsyncRate::QueryInterface(uint32_t iid, void** out)
{
    return hvAnswerCapability(this, iid, out, &m_error, nullptr, nullptr);
}

bool CHvCapAsyncRate::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, {1, hv::kCapTypeUnsigned, hv::kOpGet, 1001}, m_error, 0x100048);
}

int32_t CHvCapAsyncRate::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (command != hv::kCmdGet) {
        return failWith(m_error, hv::kErrNotSupported, 0x100059);
    }
    if (dataType != hv::kDataUInt32Ptr || data == nullptr) {
        return failWith(m_error, hv::kErrDataType, 0x10005E);
    }
    *static_cast<uint32_t*>(data) = m_ulRate;
    return hv::kOpDone;
}

// --- alive flag -------------------------------------------------------------

int32_t CHvCapIsAlive::QueryInterface(uint32_t iid, void** out)
{
    return hvAnswerCapability(this, iid, out, &m_error, &m_parent, this);
}

bool CHvCapIsAlive::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, {6, hv::kCapTypeBoolean, hv::kOpGet, 1006}, m_error, 0x10037D);
}

int32_t CHvCapIsAlive::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (command != hv::kCmdGet) {
        return failWith(m_error, hv::kErrNotSupported, 0x10038E);
    }
    if (dataType != hv::kDataBoolPtr || data == nullptr) {
        return failWith(m_error, hv::kErrDataType, 0x100393);
    }
    auto control = hvQueryParent<IHvTROVObjectControl>(m_parent, hv::kIID_TROVObjectControl);
    if (!control) {
        return failWith(m_error, hv::kErrUnexpected, 0x10039A);
    }
    *static_cast<uint8_t*>(data) = control->IsAlive() ? 1 : 0;
    return hv::kOpDone;
}

// --- children ---------------------------------------------------------------

int32_t CHvCapChildren::QueryInterface(uint32_t iid, void** out)
{
    return hvAnswerCapability(this, iid, out, &m_error, &m_parent, nullptr);
}

bool CHvCapChildren::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, {7, hv::kCapTypeChildren, hv::kOpGet | hv::kOpGetArray, 1007}, m_error, 0x1003D6,
                           "Error : Out of Memory", "Error : Error in Loading resource string.");
}

int32_t CHvCapChildren::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    auto children = hvQueryParent<IHvChildManager>(m_parent, hv::kIID_ChildManager);
    if (!children) {
        return failWith(m_error, hv::kErrUnexpected, 0x100430, "Error : UnexpectedError");
    }
    auto iterator = HvComPtr<IHvIDIterator>::adopt(children->NewIDListIterator());
    if (!iterator) {
        return failWith(m_error, hv::kErrOutOfMemory, 0x10043A, "Error : OutOfMemory");
    }
    auto* list = static_cast<tagHvTROVEnumDevices*>(data);
    if (command == hv::kCmdGet) {
        if (dataType != hv::kDataGeneric || list == nullptr) {
            return failWith(m_error, hv::kErrDataType, 0x100481);
        }
        if (!children->PopulateChildIDs()) {
            hvstd::logFailure("Operation", 0x43F, "Error : Child not found.");
            m_error.CopyError(children.get());
            return hv::kOpFailed;
        }
        list->ulCount = iterator->GetCount();
        list->ulConnectedDeviceID = 0;
        return hv::kOpDone;
    }
    if (command == hv::kCmdGetArray) {
        if (dataType != hv::kDataGeneric || list == nullptr) {
            return failWith(m_error, hv::kErrDataType, 0x100481);
        }
        if (list->ulCount != iterator->GetCount()) {
            return failWith(m_error, hv::kErrBufferSize, 0x100447, "Error : eHVMError_BufferSize");
        }
        if (list->pDevices == nullptr) {
            return failWith(m_error, hv::kErrDataType, 0x10044F, "Error : UnexpectedDataType");
        }
        if (!fillDevices(*iterator, list->pDevices)) {
            return hv::kOpFailed;
        }
        return hv::kOpDone;
    }
    return failWith(m_error, hv::kErrNotSupported, 0x10047C);
}

bool CHvCapChildren::fillDevices(IHvIDIterator& iterator, tagHvTROVDeviceInfo* entries)
{
    HvComPtr<IHvQK2DeviceControl> facade;
    if (HvCoCreateInstance(0x8302, hv::kIID_DeviceControl, facade.out()) != hv::kHvOk) {
        failWith(m_error, hv::kErrOutOfMemory, 0x100491, "Error : OutOfMemory.", "GetDeviceDetailedInfo");
        return false;
    }
    if (!hvQuery<IHvInitialize>(facade.get(), hv::kIID_Initialize)) {
        failWith(m_error, hv::kErrUnexpected, 0x10049A, "Error : Unexpacted error.", "GetDeviceDetailedInfo");
        return false;
    }
    size_t i = 0;
    for (iterator.First(); !iterator.IsDone(); iterator.Next(), ++i) {
        tagHvTROVDeviceInfo& entry = entries[i];
        std::memset(&entry, 0, sizeof entry);
        entry.ulDeviceID = iterator.GetID();
        TrovSourceInfo source{};
        source.sourceId = entry.ulDeviceID;
        source.name[sizeof source.name - 1] = '\0';
        if (!facade->GetSourceInfo(&source) ||
            strnlen(source.name, sizeof source.name) >= kHvTROVDeviceNameBytes) {
            failWith(m_error, hv::kErrUnexpected, 0x100460, "Error : Unexpected Error", "GetDeviceDetailedInfo");
            return false;
        }
        std::memcpy(entry.szDeviceName, source.name, strnlen(source.name, sizeof source.name));
        entry.ulAvailability = source.availability;
        entry.ulProcessID = source.processId;
        size_t versionLength = strnlen(source.version, sizeof source.version);
        if (versionLength > kHvTROVFirmwareVersionBytes - 1) {
            versionLength = kHvTROVFirmwareVersionBytes - 1;
        }
        std::memcpy(entry.szFirmwareVersion, source.version, versionLength);
    }
    return true;
}

// --- data types ---------------------------------------------------------------

int32_t CHvCapDataTypes::QueryInterface(uint32_t iid, void** out)
{
    // Not asked for as an observer: nothing attaches the data types to a subject.
    if (iid == hv::kIID_DeviceValue) {
        return hvAnswer(static_cast<IHvDeviceValue*>(this), this, out);
    }
    return hvAnswerCapability(this, iid, out, &m_error, &m_parent, this);
}

bool CHvCapDataTypes::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, {12, hv::kCapTypeUnsigned, hv::kOpGet, m_ulResourceID}, m_error, 0x100698);
}

int32_t CHvCapDataTypes::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command != hv::kCmdGet) {
        return failWith(m_error, hv::kErrNotSupported, 0x1006A9);
    }
    if (dataType != hv::kDataUInt32Ptr || data == nullptr) {
        return failWith(m_error, hv::kErrDataType, 0x1006AE);
    }
    if (!ReadValue(task)) {
        return hv::kOpFailed;
    }
    *static_cast<uint32_t*>(data) = m_ulValue;
    return hv::kOpDone;
}

// --- fixed values -----------------------------------------------------------

bool CHvCapName::Initialize()
{
    setIdentity(9, 1, hv::kOpGet, 1009);
    return true;
}

bool CHvCapModuleType::Initialize()
{
    setIdentity(0x35, 1, hv::kOpGet, 1053);
    m_value = 2;
    m_defaultValue = 2;
    return true;
}

bool CHvCapVersion::Initialize()
{
    setIdentity(0x39, 1, hv::kOpGet, 1057);
    m_value = 0x01411425;
    m_defaultValue = 0x01411425;
    return true;
}
