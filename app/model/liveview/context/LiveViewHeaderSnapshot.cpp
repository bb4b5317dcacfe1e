/*
 * Turns one raw live-view frame record into a value that stands on its own, or into the reason it
 * was refused. Raw bytes are checked for length and copied into a record, then take the same path
 * as a record handed over directly: the consistency checks come first, and the fields are copied
 * only once they pass. An odd face count or index does not refuse the frame but is bounded during
 * that copy. Of the picture bytes only their number is used.
 */
#include "app/model/liveview/context/LiveViewHeaderSnapshot.h"

#include <algorithm>
#include <cstring>

namespace solvane::liveview {

std::optional<float> HeaderAngle::degrees() const
{
    if (!available())
        return std::nullopt;
    // The second word counts ten-thousandths, so 12 and 500 give 12.05, not 12.5.
    return static_cast<float>(integer) + static_cast<float>(decimal) / 10000.0f;
}

namespace {

LiveViewHeaderRead refused(LiveViewHeaderError error)
{
    return {std::nullopt, error};
}

LiveViewHeaderSnapshot snapshotOf(const HvLiveViewHeader& h)
{
    LiveViewHeaderSnapshot s;
    s.majorVersion = h.nMajorVersion;
    s.minorVersion = h.nMinorVersion;
    s.imageCompression = h.m_cLVImageCompression;
    s.afEnable = h.m_cAFEnable;
    s.afDriveStatus = h.m_cAFDriveStatus;
    s.focused = h.m_cFocused;
    s.faceRecognition = h.m_cFaceRecognition;
    s.trackingAFStatus = h.m_cTrackingAFStatus;
    s.rotation = h.m_cRotation;
    s.spotWbState = h.m_cSpotWbState;
    s.liveViewWBStatus = h.m_LiveViewWBStatus;
    s.movieRecState = h.m_MovieRecState;
    s.hdmiRecStatus = h.m_cHDMIRecStatus;
    s.timeCodeStatus = h.m_cTimeCodeStatus;
    s.temperatureStatus = h.m_cPictureTakingTemperatureStatus;
    s.microphonePeakL = h.m_MicrophoneIndicatorPeakL;
    s.microphonePeakR = h.m_MicrophoneIndicatorPeakR;
    s.microphoneL = h.m_MicrophoneIndicatorL;
    s.microphoneR = h.m_MicrophoneIndicatorR;
    s.timeCode = h.m_stTimeCode;
    s.timeRemain = h.m_TimeRemain;
    s.movieRemainMSec = h.m_MovieRemainTimeMSec;
    s.movieElapsedMSec = h.m_MovieElapsedTimeMec;
    s.movieElapsedApplicable = h.m_cMovieElapsedTimeApplicable != 0;

    s.total = {h.m_TotalW, h.m_TotalH};
    s.displayArea = {h.m_DispAreaW, h.m_DispAreaH};
    s.displayCentreX = h.m_DispCenterW;
    s.displayCentreY = h.m_DispCenterH;
    s.jpeg = {h.m_JpegW, h.m_JpegH};
    s.afFrame = {{h.m_AFFrameSizeW, h.m_AFFrameSizeH}, h.m_AFCenterW, h.m_AFCenterH};

    s.roll = {h.m_AngleRollInteger, h.m_AngleRollDecimal};
    s.pitch = {h.m_AnglePichInteger, h.m_AnglePichDecimal};
    s.yaw = {h.m_AngleYawInteger, h.m_AngleYawDecimal};

    // The count is the camera's own signed byte: negative reads as none.
    s.faceCount = static_cast<std::size_t>(std::max<int>(h.m_cFaceRecogNum, 0));
    // faces() takes its length from the count set just above, so the count must be set first or
    // nothing is copied. A count of 127 stops at the array's 96 entries.
    for (std::size_t i = 0; i < s.faces().size(); ++i) {
        s.faceFrames[i] = {{h.m_FaceRecogAF_FrameW[i], h.m_FaceRecogAF_FrameH[i]}, h.m_FaceRecogAF_CenterX[i],
                           h.m_FaceRecogAF_CenterY[i]};
    }
    s.faceIndexRaw = h.m_cFaceRecogIdx;
    // The index is held against the count, not the array: with a count of 100, index 98 is
    // selected though no frame was copied for it, and face() answers with entry 0. Index -1
    // selects none.
    if (h.m_cFaceRecogIdx >= 0 && static_cast<std::size_t>(h.m_cFaceRecogIdx) < s.faceCount)
        s.selectedFace = static_cast<std::size_t>(h.m_cFaceRecogIdx);
    return s;
}

} // namespace

LiveViewHeaderRead readLiveViewHeader(const tagHvTROVLiveViewData& record, std::span<const std::uint8_t> jpeg)
{
    if (record.wPhysicalBytes != 1 || record.wLogicalBits != 8 || record.ulPadding != 0)
        return refused(LiveViewHeaderError::tornRecord);
    if (record.ulLvImageSize != jpeg.size())
        return refused(LiveViewHeaderError::tornRecord);
    return {snapshotOf(record.stLiveViewHeader), std::nullopt};
}

LiveViewHeaderRead readLiveViewRecordBytes(std::span<const std::uint8_t> recordBytes,
                                           std::span<const std::uint8_t> jpeg)
{
    if (recordBytes.size() < sizeof(tagHvTROVLiveViewData))
        return refused(LiveViewHeaderError::shortRecord);
    if (recordBytes.size() > sizeof(tagHvTROVLiveViewData))
        return refused(LiveViewHeaderError::oversizedRecord);
    tagHvTROVLiveViewData record;
    // Copying into a local record, not casting the pointer, works for bytes at any alignment; the
    // length checks above make the copy fill the record exactly.
    std::memcpy(&record, recordBytes.data(), sizeof record);
    // The address is the sender's, meaningless here; the bytes come separately.
    record.pImageData = nullptr;
    return readLiveViewHeader(record, jpeg);
}

} // namespace solvane::liveview
