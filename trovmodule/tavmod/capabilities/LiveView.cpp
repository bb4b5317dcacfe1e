#include "LiveView.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kLiveViewOff = 0;
constexpr uint32_t kLiveViewRemote = 3;
constexpr uint32_t kLiveViewCameraOnly = 4;
constexpr int32_t kConnectionPathUncompressed = 2;
constexpr int32_t kLargestLiveViewImageSize = 3;
constexpr int32_t kReadLiveViewFrame = 2;
constexpr uint32_t kFrameAvailable = 1;
constexpr uint32_t kArrayOfBytes = 2;

// Frames travel uncompressed on the direct path; otherwise the model's
// compression.
int32_t compressionFor(int32_t connectionPath, int32_t modelBit)
{
    return connectionPath == kConnectionPathUncompressed ? 0 : (modelBit == 128 ? 4 : 5);
}

} // namespace

CHvCapLiveViewStatus::CHvCapLiveViewStatus()
    : CHvVendorCapability(kHvClassCHvCapLiveViewStatus)
{
}

bool CHvCapLiveViewStatus::initialize()
{
    m_bFirstRead = true;
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    m_value = m_defaultValue = kLiveViewOff;
    if (m_links.configured()) {
        if (!ReadValue(nullptr)) {
            return false;
        }
        m_config.UpdateObserverForFirstValue(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
        return notifySelf(false);
    }
    if (!m_links.bindEventSink(manager.get(), m_error) || !ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return notifySelf(false) && setCompression();
}

bool CHvCapLiveViewStatus::setCompression()
{
    DevCommand path {};
    if (!m_links.call(&IHvQK2DeviceControl::GetConnectionPath, path, m_error, "Initialize", hvvendor::here(),
            " Error in  GetConnectionPath(). ")) {
        return false;
    }
    DevCommand compression {};
    compression.lValue = compressionFor(path.lValue, m_links.modelBit());
    return m_links.call(&IHvQK2DeviceControl::SetLiveViewImageCompression, compression, m_error, "Initialize",
        hvvendor::here(), " Error in  SetLiveViewImageCompression(). ");
}

bool CHvCapLiveViewStatus::ReadValue(IHvUnknown**)
{
    DevCommand remote {};
    if (!m_links.call(&IHvQK2DeviceControl::GetRemoteLiveViewStatus, remote, m_error, "ReadValue", hvvendor::here(),
            " Error in  GetRemoteLiveViewStatus(). ")) {
        return false;
    }
    DevCommand camera {};
    if (!m_links.call(&IHvQK2DeviceControl::GetCameraLiveViewStatus, camera, m_error, "ReadValue", hvvendor::here(),
            " Error in  GetCameraLiveViewStatus(). ")) {
        return false;
    }
    const uint32_t old = m_value;
    m_value = camera.lValue == 0 ? kLiveViewOff : (remote.lValue == 1 ? kLiveViewRemote : kLiveViewCameraOnly);
    if (m_value != old && !m_bFirstRead) {
        if (!notifySelf(true)) {
            return false;
        }
        sendEvent(kEventValueOnly);
    }
    m_bFirstRead = false;
    hvlog::write("%d %d %s %s %d LiveViewStatus::ReadValue called ulOldValue = %d, m_ulValue = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "ReadValue", hvvendor::here(), old, m_value);
    return true;
}

bool CHvCapLiveViewStatus::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    if (m_value == kLiveViewRemote) {
        return m_links.call(&IHvQK2DeviceControl::StartLiveView, command, m_error, "WriteValue", hvvendor::here(),
            " Error in  StartLiveView(). ");
    }
    if (m_value == kLiveViewOff) {
        return m_links.call(&IHvQK2DeviceControl::EndLiveView, command, m_error, "WriteValue", hvvendor::here(),
            " Error in  EndLiveView(). ");
    }
    failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr);
    return false;
}

int32_t CHvCapLiveViewStatus::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    auto needs = [&](uint32_t bit) -> int32_t {
        if ((m_ulOperations & bit) == 0) {
            return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
        }
        return 0;
    };
    switch (command) {
    case hv::kCmdSet: {
        if (needs(hv::kOpSet) != 0) {
            return hv::kOpFailed;
        }
        uint32_t requested = 0;
        if (!unsignedArgument(dataType, data, &requested)) {
            return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
        }
        if (auto failed = storeAndWrite(m_value, requested, task)) {
            return *failed;
        }
        ReadValue(task);
        return notifySelf(true) ? hv::kOpDone : hv::kOpFailed;
    }
    case hv::kCmdGetDefault:
    case hv::kCmdGet: {
        if (needs(command == hv::kCmdGet ? hv::kOpGet : hv::kOpGetDefault) != 0) {
            return hv::kOpFailed;
        }
        if (dataType != hv::kDataUInt32Ptr || data == nullptr) {
            return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
        }
        if (command == hv::kCmdGetDefault) {
            *static_cast<uint32_t*>(data) = m_defaultValue;
            return hv::kOpDone;
        }
        const uint32_t before = m_value;
        if (!ReadValue(task) && m_error.GetErrorKind() != hv::kErrBusy) {
            return hv::kOpFailed;
        }
        *static_cast<uint32_t*>(data) = m_value;
        if (m_value != before && !notifySelf(true)) {
            return hv::kOpFailed;
        }
        return hv::kOpDone;
    }
    default:
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
}

bool CHvCapLiveViewStatus::SetValue(uint32_t)
{
    hvlog::write("%d %d %s %s %d LiveViewStatus::SetValue called", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "SetValue", hvvendor::here());
    return ReadValue(nullptr);
}

CHvCapLiveViewProhibit::CHvCapLiveViewProhibit()
    : CHvVendorCapability(kHvClassCHvCapLiveViewProhibit)
{
}

bool CHvCapLiveViewProhibit::initialize()
{
    // Every model takes its operations and texts from the configuration.
    auto manager = bindParent();
    if (!manager || !initConfiguration("Error in CHvCapLiveViewProhibit CHvReadOnlyCommonConfig::Initialize().")
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_value = m_defaultValue = 0;
    return true;
}

bool CHvCapLiveViewProhibit::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&IHvQK2DeviceControl::GetLiveViewCondition, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetLiveViewCondition(). ")) {
        return false;
    }
    m_value = static_cast<uint32_t>(command.lValue);
    return true;
}

CHvCapInfoDisplayErrStatus::CHvCapInfoDisplayErrStatus()
    : CHvVendorCapability(kHvClassCHvCapInfoDisplayErrStatus)
{
}

bool CHvCapInfoDisplayErrStatus::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_value = m_defaultValue = false;
    applyIdentity();
    return true;
}

bool CHvCapInfoDisplayErrStatus::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(
            &IHvQK2DeviceControl::GetInfoDisplayErrStatus, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    m_value = command.lValue == 1;
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LiveView.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapGetLiveViewImage::CHvCapGetLiveViewImage()
    : CHvVendorCapability(kHvClassCHvCapGetLiveViewImage)
{
}

bool CHvCapGetLiveViewImage::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (!m_links.bindSiblings(manager.get(),
            {{kHvTROVCapability_LiveViewStatus, SiblingKind::Integer, true, true,
                 " Error in  getting  kHvTROVCapability_LiveViewStatus"},
                {kHvTROVCapability_LiveViewImageStatus, SiblingKind::Integer, true, true,
                    " Error in  getting  kHvTROVCapability_LiveViewImageStatus"}},
            this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error, " Error in  getting  kHvTROVCapability_EventProc")) {
        return false;
    }
    m_ulMaxCompressedSize = 0;
    m_frame.clear();
    m_frameLength = 0;
    // Without a size the capability stays usable with an empty frame.
    ReadMaxLiveViewCompressedSize();
    describe();
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_LiveViewStatus, false);
}

void CHvCapGetLiveViewImage::describe()
{
    m_header = {};
    m_header.ulType = kArrayOfBytes;
    m_header.ulCount = m_header.ulDimension1 = m_ulMaxCompressedSize;
    m_header.wPhysicalBytes = 1;
    m_header.wLogicalBits = 8;
}

bool CHvCapGetLiveViewImage::ReadMaxLiveViewCompressedSize()
{
    constexpr const char* kMethod = "ReadMaxLiveViewCompressedSize";
    DevCommand compression {};
    DevCommand size {};
    if (!m_links.call(&IHvQK2DeviceControl::GetLiveViewImageCompression, compression, m_error, kMethod,
            hvvendor::here(), " Error in  GetLiveViewImageCompression(). ")
        || !m_links.call(&IHvQK2DeviceControl::GetLiveViewImageSize, size, m_error, kMethod, hvvendor::here(),
            " Error in  GetLiveViewImageSize(). ")) {
        return false;
    }
    const int32_t keptCompression = compression.lValue;
    const int32_t keptSize = size.lValue;
    if (!m_links.call(&IHvQK2DeviceControl::GetConnectionPath, compression, m_error, kMethod, hvvendor::here(),
            " Error in  GetConnectionPath(). ")) {
        return false;
    }
    compression.lValue = compressionFor(compression.lValue, m_links.modelBit());
    size.lValue = kLargestLiveViewImageSize;
    DevCommand largest {};
    if (!m_links.call(&IHvQK2DeviceControl::SetLiveViewImageCompression, compression, m_error, kMethod,
            hvvendor::here(), " Error in  SetLiveViewImageCompression(). ")
        || !m_links.call(&IHvQK2DeviceControl::SetLiveViewImageSize, size, m_error, kMethod, hvvendor::here(),
            " Error in  SetLiveViewImageSize(). ")
        || !m_links.call(&IHvQK2DeviceControl::GetLiveViewCompressedSize, largest, m_error, kMethod, hvvendor::here(),
            " Error in  GetLiveViewCompressedSize(). ")) {
        return false;
    }
    const auto reported = static_cast<uint32_t>(largest.lValue);
    if (reported != m_ulMaxCompressedSize) {
        // A size the camera cannot be given memory for leaves no frame
        // rather than ending the module.
        std::vector<uint8_t> frame;
        try {
            frame.assign(reported, 0);
        } catch (const std::bad_alloc&) {
            m_links.logFailure(kMethod, hvvendor::here(), " Error in allocating the live-view frame. ");
            frame.clear();
        }
        m_frame.swap(frame);
        m_frameLength = 0;
        m_ulMaxCompressedSize = static_cast<uint32_t>(m_frame.size());
        describe();
    }
    compression.lValue = keptCompression;
    size.lValue = keptSize;
    return m_links.call(&IHvQK2DeviceControl::SetLiveViewImageCompression, compression, m_error, kMethod,
               hvvendor::here(), " Error in  SetLiveViewImageCompression(). ")
        && m_links.call(&IHvQK2DeviceControl::SetLiveViewImageSize, size, m_error, kMethod, hvvendor::here(),
            " Error in  SetLiveViewImageSize(). ");
}

bool CHvCapGetLiveViewImage::ReadValue(IHvUnknown**)
{
    HvReadRequest request {};
    request.lSourceID = static_cast<int32_t>(m_links.sourceId());
    request.lDataType = kReadLiveViewFrame;
    request.lByteCount = static_cast<int32_t>(m_frame.size());
    request.pBuffer = m_frame.data();
    if (!m_links.callWith(&IHvQK2DeviceControl::ReadLiveViewImage, request, m_error, "ReadValue", hvvendor::here(),
            " Error in  GetLiveViewImage(). ")) {
        return false;
    }
    // The block is sized for the largest frame; the rest of it is not this frame's.
    m_frameLength = static_cast<uint32_t>(std::clamp<int64_t>(request.lByteCount, 0, static_cast<int64_t>(m_frame.size())));
    return true;
}

int32_t CHvCapGetLiveViewImage::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    auto* record = static_cast<tagHvTROVArray*>(data);
    if ((command != hv::kCmdGet && command != hv::kCmdGetArray) || (m_ulOperations & bitOf(command)) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    if (dataType != hv::kDataArray || record == nullptr) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    if (command == hv::kCmdGet) {
        GetArrayHeader(record);
        return hv::kOpDone;
    }
    const uint64_t frameLength = blockSize();
    if (static_cast<uint64_t>(record->wPhysicalBytes) * record->ulCount < frameLength) {
        return failWith(hv::kErrBufferSize, hvvendor::here(), "Operation", nullptr);
    }
    if (frameLength != 0 && record->pData == nullptr) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    if (!ReadValue(task) && !deviceFailureIsBusy()) {
        return hv::kOpFailed;
    }
    // A busy camera leaves the previous frame, with its own length.
    if (m_frameLength != 0) {
        std::memcpy(record->pData, m_frame.data(), m_frameLength);
    }
    record->ulCount = m_frameLength / std::max<uint32_t>(record->wPhysicalBytes, 1);
    return hv::kOpDone;
}

bool CHvCapGetLiveViewImage::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (capabilityId != kHvTROVCapability_LiveViewImageStatus && capabilityId != kHvTROVCapability_LiveViewStatus) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    const bool available = m_links.integerIs(kHvTROVCapability_LiveViewStatus, kLiveViewRemote)
        && m_links.integerIs(kHvTROVCapability_LiveViewImageStatus, kFrameAvailable);
    m_ulOperations = available ? (m_ulOperations | hv::kOpGetArray) : (m_ulOperations & ~hv::kOpGetArray);
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}
