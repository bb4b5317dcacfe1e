#include "CHVPrefetchLiveviewThread.h"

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

using namespace csl;

namespace {

constexpr const char* kFile = "controlservice/ControlServiceLayer/CHVPrefetchLiveviewThread";
// A frame larger than this is refused rather than copied.
constexpr size_t kMaxFrameBytes = 64u * 1024u * 1024u;

uint16_t be16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t be32(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

int8_t s8(const uint8_t* p)
{
    return static_cast<int8_t>(*p);
}

void faces(const uint8_t* data, size_t offset, size_t count, HvLiveViewHeader& h)
{
    for (size_t i = 0; i < count && i < kHvLiveViewFaceCount; ++i) {
        const uint8_t* entry = data + offset + i * 8;
        h.m_FaceRecogAF_FrameW[i] = be16(entry);
        h.m_FaceRecogAF_FrameH[i] = be16(entry + 2);
        h.m_FaceRecogAF_CenterX[i] = be16(entry + 4);
        h.m_FaceRecogAF_CenterY[i] = be16(entry + 6);
    }
}

void movieRemain(uint32_t value, HvLiveViewHeader& h)
{
    h.m_MovieRemainTimeMSec = value;
    std::memcpy(h.m_MovieRemainTime, &value, sizeof value);
}

// Roll, pitch, yaw: an integer word and a decimal word whose top four bits
// are halves to sixteenths.
void angles(const uint8_t* p, HvLiveViewHeader& h)
{
    uint32_t* fields[3][2] = {{&h.m_AngleRollInteger, &h.m_AngleRollDecimal},
                              {&h.m_AnglePichInteger, &h.m_AnglePichDecimal},
                              {&h.m_AngleYawInteger, &h.m_AngleYawDecimal}};
    for (int i = 0; i < 3; ++i) {
        uint16_t integer = be16(p + i * 4);
        uint16_t decimal = be16(p + i * 4 + 2);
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

void parseCommon(const uint8_t* d, HvLiveViewHeader& h, size_t maxFaces)
{
    h.nMajorVersion = be16(d);
    h.nMinorVersion = be16(d + 2);
    h.LvShowInfoLength = be32(d + 8);
    h.LvImageLength = be32(d + 12);
    h.m_TotalW = be16(d + 16);
    h.m_TotalH = be16(d + 18);
    h.m_DispAreaW = be16(d + 20);
    h.m_DispAreaH = be16(d + 22);
    h.m_DispCenterW = be16(d + 24);
    h.m_DispCenterH = be16(d + 26);
    h.m_JpegW = be16(d + 28);
    h.m_JpegH = be16(d + 30);
    h.m_cLVImageCompression = s8(d + 32);
    h.m_cAFEnable = s8(d + 40);
    h.m_cAFDriveStatus = s8(d + 41);
    focused(h, s8(d + 42));
    h.m_cFaceRecognition = s8(d + 43);
    h.m_cFaceRecogNum = s8(d + 44);
    h.m_cFaceRecogIdx = s8(d + 45);
    h.m_cTrackingAFStatus = s8(d + 46);
    h.m_AFFrameSizeW = be16(d + 48);
    h.m_AFFrameSizeH = be16(d + 50);
    h.m_AFCenterW = be16(d + 52);
    h.m_AFCenterH = be16(d + 54);
    if (h.m_cFaceRecogNum > 0) {
        faces(d, 48, std::min<size_t>(static_cast<size_t>(h.m_cFaceRecogNum), maxFaces), h);
    }
}

// The tail of the 512 and 1024 layouts, from the movie remaining time on.
void parseTail(const uint8_t* d, size_t base, bool extended, HvLiveViewHeader& h)
{
    movieRemain(be32(d + base), h);
    size_t at = base + 4;
    if (extended) {
        h.m_MovieElapsedTimeMec = be32(d + at);
        h.m_cMovieElapsedTimeApplicable = 1;
        at += 4;
    }
    h.m_MicrophoneIndicatorPeakL = s8(d + at);
    h.m_MicrophoneIndicatorPeakR = s8(d + at + 1);
    h.m_MicrophoneIndicatorL = s8(d + at + 2);
    h.m_MicrophoneIndicatorR = s8(d + at + 3);
    h.m_MovieRecState = s8(d + at + 4);
    h.m_cHDMIRecStatus = s8(d + at + 5);
    h.m_cTimeCodeStatus = s8(d + at + 7);
    h.m_stTimeCode = {s8(d + at + 8), s8(d + at + 9), s8(d + at + 10), s8(d + at + 11)};
    h.m_TimeRemain = be16(d + at + 12);
    h.m_cSpotWbState = s8(d + at + 14);
    h.m_cRotation = s8(d + at + 15);
    angles(d + at + 16, h);
    h.m_LiveViewWBStatus = s8(d + at + 28);
    if (extended) {
        h.m_cPictureTakingTemperatureStatus = s8(d + at + 29);
    }
}

void parse384(const uint8_t* d, HvLiveViewHeader& h)
{
    h.LvShowInfoLength = be32(d);
    h.LvImageLength = be32(d + 4);
    h.m_JpegW = be16(d + 8);
    h.m_JpegH = be16(d + 10);
    h.m_TotalW = be16(d + 12);
    h.m_TotalH = be16(d + 14);
    h.m_DispAreaW = be16(d + 16);
    h.m_DispAreaH = be16(d + 18);
    h.m_DispCenterW = be16(d + 20);
    h.m_DispCenterH = be16(d + 22);
    h.m_AFFrameSizeW = be16(d + 24);
    h.m_AFFrameSizeH = be16(d + 26);
    h.m_AFCenterW = be16(d + 28);
    h.m_AFCenterH = be16(d + 30);
    h.m_cRotation = s8(d + 37);
    h.m_cAFDriveStatus = s8(d + 38);
    h.m_TimeRemain = be16(d + 46);
    focused(h, s8(d + 48));
    h.m_cAFEnable = s8(d + 49);
    for (int i = 0; i < 3; ++i) {
        h.m_SpiritLevel[i].Integer = be16(d + 52 + i * 4);
        h.m_SpiritLevel[i].Decimal = be16(d + 54 + i * 4);
    }
    movieRemain(be32(d + 64), h);
    h.m_cMovieElapsedTimeApplicable = 1;
    h.m_MovieRecState = s8(d + 68);
    h.m_cFaceRecognition = s8(d + 69);
    h.m_cFaceRecogNum = s8(d + 70);
    h.m_cFaceRecogIdx = s8(d + 71);
    faces(d, 72, 35, h);
    h.m_MicrophoneIndicatorPeakL = s8(d + 352);
    h.m_MicrophoneIndicatorPeakR = s8(d + 353);
    h.m_MicrophoneIndicatorL = s8(d + 354);
    h.m_MicrophoneIndicatorR = s8(d + 355);
    h.m_cSpotWbState = s8(d + 359);
}

} // namespace

bool ParseLiveViewData(const uint8_t* data, size_t size, tagHvTROVLiveViewData* record, uint32_t headerSize)
{
    if (data == nullptr || record == nullptr || headerSize >= size) {
        return false;
    }
    HvLiveViewHeader& h = record->stLiveViewHeader;
    switch (headerSize) {
    case 384:
        parse384(data, h);
        break;
    case 512:
        parseCommon(data, h, 42);
        parseTail(data, 384, false, h);
        break;
    case 1024:
        parseCommon(data, h, 96);
        parseTail(data, 816, true, h);
        break;
    default:
        return false;
    }
    record->wPhysicalBytes = 1;
    record->wLogicalBits = 8;
    size_t imageBytes = size - headerSize;
    record->ulLvImageSize = static_cast<uint32_t>(imageBytes);
    record->pImageData = static_cast<uint8_t*>(mem_alloc(imageBytes));
    if (record->pImageData == nullptr) {
        cslog::writer("%d %d %s %s %d eMemoryAllocFailed ulLvImageSize = %d", csl::kLogLevelInfo,
                      csl::kLogCategoryInfo, kFile, __func__, __LINE__, record->ulLvImageSize);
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
    uint32_t headerSize = peripherals().liveViewHeaderSize();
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
