#pragma once

// The live-view frame record handed to the client's live-view procedure: the
// camera's header decoded into host order, and the JPEG data of the frame.
// Fields a header layout does not fill stay 0.
#include <cstddef>
#include <cstdint>

using HvSIZEINFO = uint16_t;

struct HvCTimeCode {
    int8_t hours;
    int8_t minutes;
    int8_t seconds;
    int8_t frame;
};
static_assert(sizeof(HvCTimeCode) == 4);

struct HvstSpiritLevel {
    HvSIZEINFO Integer;
    HvSIZEINFO Decimal;
};
static_assert(sizeof(HvstSpiritLevel) == 4);

inline constexpr size_t kHvLiveViewFaceCount = 96;
// Both words of a converted angle when the camera reports it as unknown.
inline constexpr uint32_t kHvLiveViewAngleUnknown = 0xFFFFFFFFu;

struct HvLiveViewHeader {
    int8_t m_cLVImageCompression;
    int8_t m_cAFEnable;
    int8_t m_cAFDriveStatus;
    int8_t m_cFocused;
    int8_t m_cFaceRecognition;
    int8_t m_cFaceRecogNum;
    int8_t m_cFaceRecogIdx;
    int8_t m_cTrackingAFStatus;
    uint8_t m_MovieRemainTime[4]; // host-order bytes of the remaining time
    int8_t m_MicrophoneIndicatorPeakL;
    int8_t m_MicrophoneIndicatorPeakR;
    int8_t m_MicrophoneIndicatorL;
    int8_t m_MicrophoneIndicatorR;
    int8_t m_MovieRecState;
    int8_t m_cHDMIRecStatus;
    int8_t m_cTimeCodeStatus;
    int8_t m_cSpotWbState;
    int8_t m_cRotation;
    int8_t m_LiveViewWBStatus;
    uint16_t nMajorVersion;
    uint16_t nMinorVersion;
    HvSIZEINFO m_TimeRemain;
    HvSIZEINFO m_TotalW;
    HvSIZEINFO m_TotalH;
    HvSIZEINFO m_DispAreaW;
    HvSIZEINFO m_DispAreaH;
    HvSIZEINFO m_DispCenterW;
    HvSIZEINFO m_DispCenterH;
    HvSIZEINFO m_JpegW;
    HvSIZEINFO m_JpegH;
    HvSIZEINFO m_AFFrameSizeW;
    HvSIZEINFO m_AFFrameSizeH;
    HvSIZEINFO m_AFCenterW;
    HvSIZEINFO m_AFCenterH;
    HvSIZEINFO m_FaceRecogAF_FrameW[kHvLiveViewFaceCount];
    HvSIZEINFO m_FaceRecogAF_FrameH[kHvLiveViewFaceCount];
    HvSIZEINFO m_FaceRecogAF_CenterX[kHvLiveViewFaceCount];
    HvSIZEINFO m_FaceRecogAF_CenterY[kHvLiveViewFaceCount];
    HvCTimeCode m_stTimeCode;
    uint32_t LvShowInfoLength;
    uint32_t LvImageLength;
    HvstSpiritLevel m_SpiritLevel[3]; // roll, pitch, yaw
    int8_t m_cPictureTakingTemperatureStatus;
    uint8_t padding1[3];
    uint32_t m_MovieRemainTimeMSec;
    uint32_t m_MovieElapsedTimeMec;
    int8_t m_cMovieElapsedTimeApplicable;
    uint8_t padding2[3];
    uint32_t m_AngleRollInteger;
    uint32_t m_AngleRollDecimal;
    uint32_t m_AnglePichInteger;
    uint32_t m_AnglePichDecimal;
    uint32_t m_AngleYawInteger;
    uint32_t m_AngleYawDecimal;
};
static_assert(sizeof(HvLiveViewHeader) == 884);
static_assert(offsetof(HvLiveViewHeader, m_cLVImageCompression) == 0);
static_assert(offsetof(HvLiveViewHeader, m_cAFEnable) == 1);
static_assert(offsetof(HvLiveViewHeader, m_cAFDriveStatus) == 2);
static_assert(offsetof(HvLiveViewHeader, m_cFocused) == 3);
static_assert(offsetof(HvLiveViewHeader, m_cFaceRecognition) == 4);
static_assert(offsetof(HvLiveViewHeader, m_cFaceRecogNum) == 5);
static_assert(offsetof(HvLiveViewHeader, m_cFaceRecogIdx) == 6);
static_assert(offsetof(HvLiveViewHeader, m_cTrackingAFStatus) == 7);
static_assert(offsetof(HvLiveViewHeader, m_MovieRemainTime) == 8);
static_assert(offsetof(HvLiveViewHeader, m_MicrophoneIndicatorPeakL) == 12);
static_assert(offsetof(HvLiveViewHeader, m_MicrophoneIndicatorPeakR) == 13);
static_assert(offsetof(HvLiveViewHeader, m_MicrophoneIndicatorL) == 14);
static_assert(offsetof(HvLiveViewHeader, m_MicrophoneIndicatorR) == 15);
static_assert(offsetof(HvLiveViewHeader, m_MovieRecState) == 16);
static_assert(offsetof(HvLiveViewHeader, m_cHDMIRecStatus) == 17);
static_assert(offsetof(HvLiveViewHeader, m_cTimeCodeStatus) == 18);
static_assert(offsetof(HvLiveViewHeader, m_cSpotWbState) == 19);
static_assert(offsetof(HvLiveViewHeader, m_cRotation) == 20);
static_assert(offsetof(HvLiveViewHeader, m_LiveViewWBStatus) == 21);
static_assert(offsetof(HvLiveViewHeader, nMajorVersion) == 22);
static_assert(offsetof(HvLiveViewHeader, nMinorVersion) == 24);
static_assert(offsetof(HvLiveViewHeader, m_TimeRemain) == 26);
static_assert(offsetof(HvLiveViewHeader, m_TotalW) == 28);
static_assert(offsetof(HvLiveViewHeader, m_TotalH) == 30);
static_assert(offsetof(HvLiveViewHeader, m_DispAreaW) == 32);
static_assert(offsetof(HvLiveViewHeader, m_DispAreaH) == 34);
static_assert(offsetof(HvLiveViewHeader, m_DispCenterW) == 36);
static_assert(offsetof(HvLiveViewHeader, m_DispCenterH) == 38);
static_assert(offsetof(HvLiveViewHeader, m_JpegW) == 40);
static_assert(offsetof(HvLiveViewHeader, m_JpegH) == 42);
static_assert(offsetof(HvLiveViewHeader, m_AFFrameSizeW) == 44);
static_assert(offsetof(HvLiveViewHeader, m_AFFrameSizeH) == 46);
static_assert(offsetof(HvLiveViewHeader, m_AFCenterW) == 48);
static_assert(offsetof(HvLiveViewHeader, m_AFCenterH) == 50);
static_assert(offsetof(HvLiveViewHeader, m_FaceRecogAF_FrameW) == 52);
static_assert(offsetof(HvLiveViewHeader, m_FaceRecogAF_FrameH) == 244);
static_assert(offsetof(HvLiveViewHeader, m_FaceRecogAF_CenterX) == 436);
static_assert(offsetof(HvLiveViewHeader, m_FaceRecogAF_CenterY) == 628);
static_assert(offsetof(HvLiveViewHeader, m_stTimeCode) == 820);
static_assert(offsetof(HvLiveViewHeader, LvShowInfoLength) == 824);
static_assert(offsetof(HvLiveViewHeader, LvImageLength) == 828);
static_assert(offsetof(HvLiveViewHeader, m_SpiritLevel) == 832);
static_assert(offsetof(HvLiveViewHeader, m_cPictureTakingTemperatureStatus) == 844);
static_assert(offsetof(HvLiveViewHeader, m_MovieRemainTimeMSec) == 848);
static_assert(offsetof(HvLiveViewHeader, m_MovieElapsedTimeMec) == 852);
static_assert(offsetof(HvLiveViewHeader, m_cMovieElapsedTimeApplicable) == 856);
static_assert(offsetof(HvLiveViewHeader, m_AngleRollInteger) == 860);
static_assert(offsetof(HvLiveViewHeader, m_AngleRollDecimal) == 864);
static_assert(offsetof(HvLiveViewHeader, m_AnglePichInteger) == 868);
static_assert(offsetof(HvLiveViewHeader, m_AnglePichDecimal) == 872);
static_assert(offsetof(HvLiveViewHeader, m_AngleYawInteger) == 876);
static_assert(offsetof(HvLiveViewHeader, m_AngleYawDecimal) == 880);

struct tagHvTROVLiveViewData {
    uint32_t ulLvImageSize;   // bytes of JPEG data at pImageData
    uint16_t wPhysicalBytes;  // always 1
    uint16_t wLogicalBits;    // always 8
    HvLiveViewHeader stLiveViewHeader;
    uint32_t ulPadding;       // zero
    uint8_t* pImageData;      // allocated with the client's allocator
};
using HVLiveViewData = tagHvTROVLiveViewData;
static_assert(sizeof(tagHvTROVLiveViewData) == 904);
static_assert(offsetof(tagHvTROVLiveViewData, ulLvImageSize) == 0);
static_assert(offsetof(tagHvTROVLiveViewData, wPhysicalBytes) == 4);
static_assert(offsetof(tagHvTROVLiveViewData, wLogicalBits) == 6);
static_assert(offsetof(tagHvTROVLiveViewData, stLiveViewHeader) == 8);
static_assert(offsetof(tagHvTROVLiveViewData, ulPadding) == 892);
static_assert(offsetof(tagHvTROVLiveViewData, pImageData) == 896);
