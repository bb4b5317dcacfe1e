#include "CameraDataSets.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr int32_t kLensCount = 20;
constexpr int32_t kAllLenses = -1;
constexpr uint32_t kAllLensesBytes = 88;
constexpr uint32_t kOneLensBytes = 12;

constexpr uint8_t kOriginTimeCode = 1;
constexpr uint8_t kDefaultOriginMode = 2;
constexpr int32_t kOriginElements = 5;

} // namespace

// The refusals of these three carry the codes their classes fix; a whole
// code stands where a place goes (its low half is the place).

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/CameraDataSets.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapTrackingAFArea::CHvCapTrackingAFArea()
    : CHvVendorDataSet(kHvClassCHvCapTrackingAFArea, hv::kOpSet, true)
{
    m_codes = {.noResources = 0x171EC1};
}

bool CHvCapTrackingAFArea::initialize()
{
    if (!bindConfigured()) {
        return false;
    }
    return applyConfiguredRules(true);
}

// Each set is one start or end request to the camera; nothing is kept and
// no one is told.
int32_t CHvCapTrackingAFArea::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (command != hv::kCmdSet) {
        return failWith(hv::kErrNotSupported, 0x171F0F, "Operation", nullptr);
    }
    if ((m_ulOperations & hv::kOpSet) == 0) {
        return failWith(hv::kErrNotSupported, 0x171EDF, "Operation", nullptr);
    }
    if (dataType != hv::kDataGeneric) {
        return failWith(hv::kErrDataType, 0x171F12, "Operation", nullptr);
    }
    if (data == nullptr) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    HvTrackingPoint point {};
    std::memcpy(&point, data, sizeof point);
    DevCommand request {};
    bool done = false;
    switch (point.lTrackingStatus) {
    case 1:
        // The point goes to the camera as the client computed it.
        request.dwParam1 = static_cast<uint32_t>(point.point_x);
        request.dwParam2 = static_cast<uint32_t>(point.point_y);
        done = m_links.call(&Dc::StartTracking, request, m_error, "Operation", hvvendor::here(),
            " Error in StartTrackingAfArea(). ");
        break;
    case 0:
        done = m_links.call(
            &Dc::EndTracking, request, m_error, "Operation", hvvendor::here(), " Error in EndTrackingAfArea(). ");
        break;
    default:
        return failWith(hv::kErrRange, hvvendor::here(), "Operation", " Error unknown TrackingStatus . ");
    }
    return done ? hv::kOpDone : hv::kOpFailed;
}

CHvCapGetManualSettingLensData::CHvCapGetManualSettingLensData()
    : CHvVendorDataSet(kHvClassCHvCapGetManualSettingLensData, 0, false)
{
    m_codes = {.dataType = 0x1721FD, .otherCommand = 0x172214, .getRefused = 0x172205, .noResources = 0x1721EC};
}

// The camera is asked only by a size query.
bool CHvCapGetManualSettingLensData::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    applyIdentity();
    m_record = {};
    m_block.clear();
    m_lCachedLens = 0;
    m_ulCachedSize = 0;
    return true;
}

void CHvCapGetManualSettingLensData::Uninitialize()
{
    CHvVendorDataSet::Uninitialize();
    m_block.clear();
    m_block.shrink_to_fit();
}

// A buffer request copies the block of the last size query, never more than
// the block that is held.
bool CHvCapGetManualSettingLensData::ReadValue()
{
    if (m_record.ulSize == 0) {
        return sizeQuery();
    }
    if (m_record.lLensNumber != m_lCachedLens || m_record.ulSize < m_ulCachedSize || m_record.pBuffer == nullptr
        || m_block.size() != m_ulCachedSize) {
        return failWith(hv::kErrRange, 0x17224A, "ReadValue", nullptr) == hv::kOpDone;
    }
    m_record.ulSize = m_ulCachedSize;
    if (m_ulCachedSize != 0) {
        std::memcpy(m_record.pBuffer, m_block.data(), m_ulCachedSize);
    }
    return true;
}

bool CHvCapGetManualSettingLensData::sizeQuery()
{
    const int32_t lens = m_record.lLensNumber;
    if (lens != kAllLenses && (lens < 0 || lens >= kLensCount)) {
        return failWith(hv::kErrRange, 0x17223F, "ReadValue", nullptr) == hv::kOpDone;
    }
    const uint32_t size = lens == kAllLenses ? kAllLensesBytes : kOneLensBytes;
    // Bytes the camera leaves out of its answer read as zero.
    std::vector<uint8_t> block;
    try {
        block.assign(size, 0);
    } catch (const std::bad_alloc&) {
        return failWith(hv::kErrOutOfMemory, 0x172262, "ReadValue", nullptr) == hv::kOpDone;
    }
    DevCommand request {};
    request.dwParam1 = static_cast<uint32_t>(lens);
    request.ulDataSize = size;
    request.pData = block.data();
    if (!m_links.call(&Dc::GetManualSettingLensData, request, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    m_block = std::move(block);
    m_lCachedLens = lens;
    m_ulCachedSize = size;
    m_record.ulSize = size;
    return true;
}

CHvCapTimeCodeOrigin::CHvCapTimeCodeOrigin()
    : CHvVendorDataSet(kHvClassCHvCapTimeCodeOrigin, 0, true)
{
    m_codes = {.dataType = 0x171BF9, .otherCommand = 0x171C2D, .getRefused = 0x171C0A, .setRefused = 0x171C18,
        .shortRoom = 0x171C50, .noResources = 0x171BE8};
}

bool CHvCapTimeCodeOrigin::initialize()
{
    auto manager = bindParent();
    if (!manager
        || !bindSiblingsAndSink(manager.get(),
            {{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
                {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
                {kHvTROVCapability_RecordTimeCodes, SiblingKind::Integer, true, true}})) {
        return false;
    }
    applyIdentity();
    m_record = {};
    return ReadValue() && UpdateObserver(kHvTROVCapability_MovRecInCardStatus, 0);
}

// Get default hands out the built-in default; the rest is the data set's.
int32_t CHvCapTimeCodeOrigin::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command != hv::kCmdGetDefault || dataType != hv::kDataGeneric) {
        return CHvVendorDataSet::Operation(command, dataType, data, task);
    }
    if ((m_ulOperations & hv::kOpGetDefault) == 0) {
        return failWith(hv::kErrNotSupported, 0x171C01, "Operation", nullptr);
    }
    if (data == nullptr) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    const HvTimeCodeOriginValue origin {kDefaultOriginMode, 0, 0, 0, 0};
    std::memcpy(data, &origin, sizeof origin);
    return hv::kOpDone;
}

// Only origin mode 1 carries a time code; the fields then come from the
// elements the camera sent, never from beyond them.
bool CHvCapTimeCodeOrigin::ReadValue()
{
    IHvQK2DeviceControl* facade = m_links.facade();
    if (facade == nullptr) {
        return failWith(hv::kErrUnexpected, hvvendor::here(), "ReadValue", nullptr) == hv::kOpDone;
    }
    HvTimeCodeOrigin camera {};
    if (!facade->GetTimeCodeOrigin(static_cast<int32_t>(m_links.sourceId()), &camera)) {
        m_error.CopyError(facade);
        return false;
    }
    const int32_t count = std::clamp(camera.lCount, 0, static_cast<int32_t>(std::size(camera.alValue)));
    auto element = [&](int32_t k) { return k < count ? static_cast<uint32_t>(camera.alValue[k]) : 0u; };
    HvTimeCodeOriginValue value {};
    value.ucOriginMode = static_cast<uint8_t>(element(0));
    if (value.ucOriginMode == kOriginTimeCode) {
        value.ucHours = static_cast<uint8_t>(element(1));
        value.ucMinutes = static_cast<uint8_t>(element(2));
        value.ucSeconds = static_cast<uint8_t>(element(3));
        value.ulFrames = element(4);
    }
    m_record = value;
    m_bSettable = camera.ucGetSet != 0;
    return true;
}

bool CHvCapTimeCodeOrigin::WriteValue()
{
    IHvQK2DeviceControl* facade = m_links.facade();
    if (facade == nullptr) {
        return failWith(hv::kErrUnexpected, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    HvTimeCodeOrigin camera {};
    camera.alValue[0] = m_record.ucOriginMode;
    camera.lCount = 1;
    if (m_record.ucOriginMode == kOriginTimeCode) {
        camera.alValue[1] = m_record.ucHours;
        camera.alValue[2] = m_record.ucMinutes;
        camera.alValue[3] = m_record.ucSeconds;
        camera.alValue[4] = static_cast<int32_t>(m_record.ulFrames);
        camera.lCount = kOriginElements;
    }
    if (!facade->SetTimeCodeOrigin(static_cast<int32_t>(m_links.sourceId()), &camera)) {
        m_error.CopyError(facade);
        return false;
    }
    return true;
}

bool CHvCapTimeCodeOrigin::UpdateSetPermission()
{
    const uint32_t operations = m_ulOperations;
    const bool settable = m_bSettable && !m_links.integerIs(kHvTROVCapability_SpotWBMode, 1)
        && !m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1)
        && !m_links.integerIs(kHvTROVCapability_RecordTimeCodes, 0);
    m_ulOperations = settable ? (operations | hv::kOpSet) : (operations & ~hv::kOpSet);
    return operations != m_ulOperations;
}

bool CHvCapTimeCodeOrigin::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    static constexpr uint32_t kTriggers[] = {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
        kHvTROVCapability_RecordTimeCodes};
    if (isOneOf(kTriggers, capabilityId) && UpdateSetPermission() && eventCall != 0) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}

// A change the camera reported. With another origin mode before and after,
// the time-code fields do not count.
bool CHvCapTimeCodeOrigin::RefreshValue()
{
    const HvTimeCodeOriginValue before = m_record;
    if (!ReadValue()) {
        return false;
    }
    const bool operationsChanged = UpdateSetPermission();
    const HvTimeCodeOriginValue& after = m_record;
    const bool changed = before.ucOriginMode != after.ucOriginMode
        || (after.ucOriginMode == kOriginTimeCode
            && (before.ucHours != after.ucHours || before.ucMinutes != after.ucMinutes
                || before.ucSeconds != after.ucSeconds || before.ulFrames != after.ulFrames));
    if (changed) {
        if (!notifySelf(true)) {
            return false;
        }
        sendEvent(kEventCapChange);
    } else if (operationsChanged) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}
