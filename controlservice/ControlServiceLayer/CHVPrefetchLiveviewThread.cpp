#include "CHVPrefetchLiveviewThread.h"

#include <optional>
#include <chrono>
#include <cstring>

#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CHVObjectProcs.h"
#include "CHVOutputQueue.h"
#include "CSLConstants.h"
#include "CSLPeripherals.h"
#include "CSLSettings.h"
#include "CSLog.h"
#include "SdkInternal.h"
#include "ComponentRegistry.h"

#include "liveview/LiveViewHeaderLayout.h"

#include <algorithm>

using namespace csl;

namespace {

constexpr const char* kFile = "controlservice/ControlServiceLayer/CHVPrefetchLiveviewThread";
// A frame larger than this is refused rather than copied.
constexpr size_t kMaxFrameBytes = 64u * 1024u * 1024u;

using liveview_header::Field;
using liveview_header::HeaderView;

void faces(const HeaderView& v, size_t count, HvLiveViewHeader& h)
{
    for (size_t i = 0; i < count && i < kHvLiveViewFaceCount; ++i) {
        const size_t entry = i * liveview_header::kFaceEntryBytes;
        h.m_FaceRecogAF_FrameW[i] = v.u16(Field::faceList, entry);
        h.m_FaceRecogAF_FrameH[i] = v.u16(Field::faceList, entry + 2);
        h.m_FaceRecogAF_CenterX[i] = v.u16(Field::faceList, entry + 4);
        h.m_FaceRecogAF_CenterY[i] = v.u16(Field::faceList, entry + 6);
    }
}

void movieRemain(uint32_t value, HvLiveViewHeader& h)
{
    h.m_MovieRemainTimeMSec = value;
    std::memcpy(h.m_MovieRemainTime, &value, sizeof value);
}

// Roll, pitch, yaw: an integer word and a decimal word whose top four bits
// are halves to sixteenths.
void angles(const HeaderView& v, HvLiveViewHeader& h)
{
    uint32_t* fields[3][2] = {{&h.m_AngleRollInteger, &h.m_AngleRollDecimal},
                              {&h.m_AnglePichInteger, &h.m_AnglePichDecimal},
                              {&h.m_AngleYawInteger, &h.m_AngleYawDecimal}};
    for (size_t i = 0; i < 3; ++i) {
        uint16_t integer = v.u16(Field::spiritLevel, i * 4);
        uint16_t decimal = v.u16(Field::spiritLevel, i * 4 + 2);
        h.m_SpiritLevel[i].Integer = integer;
        h.m_SpiritLevel[i].Decimal = decimal;
        if (integer == 0xFFFF || decimal == 0xFFFF) {
            *fields[i][0] = kHvLiveViewAngleUnknown;
            *fields[i][1] = kHvLiveViewAngleUnknown;
            continue;
        }
        *fields[i][0] = integer;
        *fields[i][1] = ((decimal >> 15) & 1) * 5000 + ((decimal >> 14) & 1) * 2500 + ((decimal >> 13) & 1) * 1250 +
                        ((decimal >> 12) & 1) * 625;
    }
}

void focused(HvLiveViewHeader& h, int8_t value)
{
    h.m_cFocused = value == 0 && h.m_cAFDriveStatus != 0 ? 1 : value;
}

// Every layout's fields, by the table; a field a layout lacks keeps its value.
void parseFields(const HeaderView& v, uint32_t layout, HvLiveViewHeader& h)
{
    auto u16 = [&](Field f, auto& out) {
        if (v.has(f))
            out = v.u16(f);
    };
    auto s8 = [&](Field f, auto& out) {
        if (v.has(f))
            out = v.s8(f);
    };
    u16(Field::majorVersion, h.nMajorVersion);
    u16(Field::minorVersion, h.nMinorVersion);
    h.LvShowInfoLength = v.u32(Field::headerLength);
    h.LvImageLength = v.u32(Field::imageLength);
    u16(Field::totalWidth, h.m_TotalW);
    u16(Field::totalHeight, h.m_TotalH);
    u16(Field::displayWidth, h.m_DispAreaW);
    u16(Field::displayHeight, h.m_DispAreaH);
    u16(Field::displayCentreX, h.m_DispCenterW);
    u16(Field::displayCentreY, h.m_DispCenterH);
    u16(Field::jpegWidth, h.m_JpegW);
    u16(Field::jpegHeight, h.m_JpegH);
    s8(Field::compression, h.m_cLVImageCompression);
    s8(Field::afEnable, h.m_cAFEnable);
    s8(Field::afDriveStatus, h.m_cAFDriveStatus);
    focused(h, v.s8(Field::focused));
    s8(Field::faceRecognition, h.m_cFaceRecognition);
    s8(Field::faceCount, h.m_cFaceRecogNum);
    s8(Field::faceIndex, h.m_cFaceRecogIdx);
    s8(Field::trackingStatus, h.m_cTrackingAFStatus);
    u16(Field::afFrameWidth, h.m_AFFrameSizeW);
    u16(Field::afFrameHeight, h.m_AFFrameSizeH);
    u16(Field::afCentreX, h.m_AFCenterW);
    u16(Field::afCentreY, h.m_AFCenterH);
    if (layout == 384) {
        // The oldest layout always lists its faces and gives the level words as sent.
        faces(v, liveview_header::faceRoom(layout), h);
        for (size_t i = 0; i < 3; ++i) {
            h.m_SpiritLevel[i].Integer = v.u16(Field::spiritLevel, i * 4);
            h.m_SpiritLevel[i].Decimal = v.u16(Field::spiritLevel, i * 4 + 2);
        }
        h.m_cMovieElapsedTimeApplicable = 1;
    } else {
        if (h.m_cFaceRecogNum > 0)
            faces(v, std::min<size_t>(static_cast<size_t>(h.m_cFaceRecogNum), liveview_header::faceRoom(layout)), h);
        angles(v, h);
    }
    movieRemain(v.u32(Field::movieRemainMs), h);
    if (v.has(Field::movieElapsedMs)) {
        h.m_MovieElapsedTimeMec = v.u32(Field::movieElapsedMs);
        h.m_cMovieElapsedTimeApplicable = 1;
    }
    s8(Field::microphonePeakLeft, h.m_MicrophoneIndicatorPeakL);
    s8(Field::microphonePeakRight, h.m_MicrophoneIndicatorPeakR);
    s8(Field::microphoneLeft, h.m_MicrophoneIndicatorL);
    s8(Field::microphoneRight, h.m_MicrophoneIndicatorR);
    s8(Field::movieRecording, h.m_MovieRecState);
    s8(Field::hdmiRecording, h.m_cHDMIRecStatus);
    s8(Field::timeCodeStatus, h.m_cTimeCodeStatus);
    if (v.has(Field::timeCode))
        h.m_stTimeCode = {v.s8(Field::timeCode), v.s8(Field::timeCode, 1), v.s8(Field::timeCode, 2),
                          v.s8(Field::timeCode, 3)};
    u16(Field::timeRemaining, h.m_TimeRemain);
    s8(Field::spotWbState, h.m_cSpotWbState);
    s8(Field::rotation, h.m_cRotation);
    s8(Field::whiteBalanceStatus, h.m_LiveViewWBStatus);
    s8(Field::temperatureStatus, h.m_cPictureTakingTemperatureStatus);
}

} // namespace

bool ParseLiveViewData(const uint8_t* data, size_t size, tagHvTROVLiveViewData* record, uint32_t headerSize)
{
    if (data == nullptr || record == nullptr || headerSize >= size) {
        return false;
    }
    HvLiveViewHeader& h = record->stLiveViewHeader;
    if (!liveview_header::place(Field::headerLength, headerSize)) {
        return false; // not a layout of the table
    }
    parseFields(HeaderView({data, headerSize}, headerSize), headerSize, h);
    record->wPhysicalBytes = 1;
    record->wLogicalBits = 8;
    size_t imageBytes = size - headerSize;
    record->ulLvImageSize = static_cast<uint32_t>(imageBytes);
    record->pImageData = static_cast<uint8_t*>(mem_alloc(imageBytes));
    if (record->pImageData == nullptr) {
        // Only the 1024-byte layout names the size it could not copy.
        if (headerSize == 1024) {
            cslog::writer("%d %d %s %s %d eMemoryAllocFailed ulLvImageSize = %d", csl::kLogLevelInfo,
                          csl::kLogCategoryInfo, kFile, __func__, __LINE__, record->ulLvImageSize);
        }
        return false;
    }
    std::memcpy(record->pImageData, data + headerSize, imageBytes);
    return true;
}

CHVPrefetchLiveviewThread::~CHVPrefetchLiveviewThread()
{
    Stop();
}

int32_t CHVPrefetchLiveviewThread::Initialize()
{
    CHVCommandControl::InitializeAllReferences();
    return 0;
}

uint32_t CHVPrefetchLiveviewThread::stopBoundMs() const
{
    return settings().prefetchStopMs;
}

void CHVPrefetchLiveviewThread::Wake()
{
    std::lock_guard lock(m_wakeMutex);
    m_wakeSignal.notify_all();
}

void CHVPrefetchLiveviewThread::pause()
{
    std::unique_lock lock(m_wakeMutex);
    m_wakeSignal.wait_for(lock, std::chrono::milliseconds(settings().liveViewPassMs),
                          [this] { return !keepRunning(); });
}

void CHVPrefetchLiveviewThread::Run()
{
    const std::optional<uint32_t> configured = peripherals().liveViewHeaderSize();
    if (!configured) {
        CSL_FAIL(kFile, "Unable to get instance of CHVTrovConfigFileReadWrite");
        return;
    }
    const uint32_t headerSize = *configured;
    cslog::writer("%d %d %s %s %d ulHeaderSize = %d", csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__,
                  __LINE__, headerSize);
    if (gateway() == nullptr) {
        return;
    }
    tagHvTROVObject* source = nullptr;
    if (gateway()->getSourceObject(&source, false) != kGwOk) {
        cslog::text(csl::kLogLevelError, csl::kLogCategoryCommand, kFile, __func__, __LINE__,
                    "unable to get source object");
        return;
    }
    ComponentRef<CHVFunProc> funProc(kCidFunProc);
    HvTROVLiveViewDataProc proc = funProc ? funProc->gui()->liveView.get() : nullptr;
    if (proc != nullptr) {
        while (keepRunning() && pass(source, proc, headerSize)) {
        }
    } else if (funProc) {
        CSL_FAIL(kFile, "");
    } else {
        CSL_FAIL(kFile, "unable create instance");
    }
    if (source != nullptr) {
        gateway()->releaseSourceObject();
    }
}

bool CHVPrefetchLiveviewThread::pass(tagHvTROVObject*& source, HvTROVLiveViewDataProc proc, uint32_t headerSize)
{
    uint32_t status = 0;
    CSCommandRecord read;
    read.pObject = source;
    read.ulCommand = kTrovCommand_Get;
    read.ulCapability = kHvTROVCapability_LiveViewStatus;
    read.ullDataType = kHvTROVDataType_UnsignedIntegerPtr;
    read.pData = &status;
    if (runRecord(read) != 0) {
        cslog::text(csl::kLogLevelError, csl::kLogCategoryCommand, kFile, __func__, __LINE__, "");
        pause();
        return true;
    }
    CHVControlService* service = controlService();
    if (service == nullptr) {
        CSL_FAIL(kFile, "Error:Unable to get CS layer refrence");
        return false;
    }
    if (service->session().exchangeLiveViewStatus(static_cast<int32_t>(status)) != static_cast<int32_t>(status)) {
        service->outputQueue()->PushEvent(kHvTROVEvent_CapChangeValueOnly, kHvTROVCapability_LiveViewStatus);
        CSL_INFO_V(kFile, "%s", "kHvTROVEvent_CapChangeValueOnly kHvTROVCapability_LiveViewStatus");
    }
    if (status == 0) {
        CSL_INFO_V(kFile, "%s", "LiveView is OFF waiting for state change");
        pause();
        return true;
    }
    if (status == 4) {
        CSCommandRecord restart = read;
        restart.ulCommand = kTrovCommand_Set;
        restart.ullDataType = kHvTROVDataType_UnsignedInteger;
        restart.pData = reinterpret_cast<void*>(static_cast<uintptr_t>(kHvTROVLiveViewStatus_Running));
        if (runRecord(restart) != 0) {
            CSL_INFO_V(kFile, "%s", "Unable to re-start liveview");
            pause();
            return true;
        }
    }
    EnumValue imageStatus;
    uint32_t statusType = 0;
    int32_t result = readEnumCapability(kHvTROVCapability_LiveViewImageStatus, &imageStatus, &statusType);
    if (result == kHvTROVResult_DataTypeMismatch ||
        (result == 0 && imageStatus.elementType != kHvTROVEnumType_Unsigned)) {
        CSL_INFO_V(kFile, "LiveViewImageStatus Invalid data type ulDataType = %d", statusType);
        pause();
        return true;
    }
    if (result != 0) {
        CSL_INFO_V(kFile, "LiveViewImageStatus Error = %d", result);
        pause();
        return true;
    }
    if (imageStatus.current() == 0) {
        CSL_INFO_V(kFile, "%s", "LiveViewImageStatus_CannotAcquire");
        pause();
        return true;
    }
    void* value = nullptr;
    uint32_t dataType = 0;
    result = sdk::getCapability(*service, kHvTROVCapability_GetLiveViewImage, kHvSDKGetSetting_List, &value, &dataType);
    if (result != 0 || value == nullptr) {
        CSL_INFO_V(kFile, "%s nError = %d", "GetLiveViewImage command failed ", result);
        pause();
        return true;
    }
    if (dataType != kHvTROVDataType_Array) {
        CSL_INFO_V(kFile, "%s", "GetLiveViewImage data type mismatch");
        FreeValue(value, dataType);
        return false;
    }
    const auto* array = static_cast<const tagHvTROVArray*>(value);
    size_t bytes = static_cast<size_t>(array->ulCount) * array->wPhysicalBytes;
    if (array->pData == nullptr || bytes <= headerSize || bytes > kMaxFrameBytes) {
        FreeValue(value, dataType);
        pause();
        return true;
    }
    auto* record = static_cast<tagHvTROVLiveViewData*>(mem_calloc(sizeof(tagHvTROVLiveViewData)));
    if (record == nullptr) {
        // The client's allocator ran dry: skip this frame, keep live view up.
        CSL_INFO_V(kFile, "%s", "Exception thrown");
        FreeValue(value, dataType);
        pause();
        return true;
    }
    if (!ParseLiveViewData(static_cast<const uint8_t*>(array->pData), bytes, record, headerSize)) {
        CSL_INFO_V(kFile, "%s", "bRet false");
        FreeValue(value, dataType);
        mem_free(record);
        // An unknown header layout never parses: live view ends here; a
        // failed image copy only skips the frame.
        bool knownLayout = headerSize == 384 || headerSize == 512 || headerSize == 1024;
        if (knownLayout) {
            pause();
        } else {
            CSL_INFO_V(kFile, "%s", "eMemoryAllocFailed");
        }
        return knownLayout;
    }
    FreeValue(value, dataType);
    auto* gui = getComponentAs<CHVObjectGUIProc>(kCidObjectGUIProc);
    // The procedure may disconnect the camera, which waits until nobody uses
    // the source: it runs without this thread's use of it.
    gateway()->releaseSourceObject();
    source = nullptr;
    proc(gui != nullptr ? gui->reference.get() : nullptr, record);
    pause();
    return keepRunning() && gateway()->getSourceObject(&source, true) == kGwOk;
}
