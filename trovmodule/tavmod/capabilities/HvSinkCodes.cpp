#include "HvSinkCodes.h"

#include "HvClassRows.h"

namespace {

struct SinkCodeRow {
    const HvCapabilityIdentity& identity;
    HvSinkCodes configured;
    HvSinkCodes builtIn;
};

// A class with one path has the same codes on both.
const SinkCodeRow kRows[] = {
    {kHvClassCHvCapAFModeAtLiveView, {0x1708ED, 0x1708F2}, {0x1708ED, 0x1708F2}},
    {kHvClassCHvCapMovieAfAreaMode, {0x170DEB, 0x170DF0}, {0x170DEB, 0x170DF0}},
    {kHvClassCHvCapShakeDamping, {0x1701FA, 0x1701FF}, {0x1701FA, 0x1701FF}},
    {kHvClassCHvCapSaveCameraSetting, {0x170739, 0x17073E}, {0x170739, 0x17073E}},
    {kHvClassCHvCapLiveViewZoomArea, {0x17152B, 0x171530}, {0x17152B, 0x171530}},
    {kHvClassCHvCapLiveViewImageStatus, {0x171D34, 0x171D39}, {0x171D34, 0x171D39}},
    {kHvClassCHvCapMovieLogOutput, {0x171212, 0x171217}, {0x110515, 0x11051B}},
    {kHvClassCHvCapRecordTimeCodes, {0x1717FD, 0x171802}, {0x1717FD, 0x171802}},
    {kHvClassCHvCapCountUpMethod, {0x171984, 0x171989}, {0x171984, 0x171989}},
    {kHvClassCHvCapDropFrame, {0x171A8A, 0x171A8F}, {0x171A8A, 0x171A8F}},
    {kHvClassCHvCapTrackingAFArea, {0x171E66, 0x171E6B}, {0x171E66, 0x171E6B}},
    {kHvClassCHvCapGetManualSettingLensData, {0x1721C9, 0x1721CE}, {0x1721C9, 0x1721CE}},
    {kHvClassCHvCapLiveViewWBTuneColorTemp, {0x172518, 0x17251D}, {0x172518, 0x17251D}},
    {kHvClassCHvCapMirrorUpStatus, {0x1726A8, 0x1726AD}, {0x1726A8, 0x1726AD}},
    {kHvClassCHvCapDecreaseFlicker, {0x17286F, 0x172874}, {0x17288C, 0x172891}},
    {kHvClassCHvCapHighSpeedFlickerReduction, {0x172999, 0x17299E}, {0x1729E3, 0x1729E8}},
    {kHvClassCHvCapMovieHighSpeedFlickerReduction, {0x172B25, 0x172B2A}, {0x172B42, 0x172B47}},
    {kHvClassCHvCapMirrorUpReleaseShootingCount, {0x172C41, 0x172C46}, {0x172C41, 0x172C46}},
    {kHvClassCHvCapLiveViewWBTuneColorAdjust, {0x172C9E, 0x172CA3}, {0x172C9E, 0x172CA3}},
};

struct ParentCodeRow {
    const HvCapabilityIdentity& identity;
    HvParentCodes codes;
};

const ParentCodeRow kParentRows[] = {
    {kHvClassCHvCapAFModeAtLiveView, {0x1708C4, 0x1708CC, 0x1708D4}},
    {kHvClassCHvCapMovieAfAreaMode, {0x170DC3, 0x170DCB, 0x170DD3}},
    {kHvClassCHvCapLowLightAF, {0x171003, 0x17100B, 0x171013}},
    {kHvClassCHvCapMovieAfSpeed, {0x171F8C, 0x171F94, 0x171F9C}},
    {kHvClassCHvCapMovieAfSpeedWhenToApply, {0x17201A, 0x172022, 0x17202A}},
    {kHvClassCHvCapMovieAfTrackingSensitivity, {0x1720F3, 0x1720FB, 0x172103}},
    {kHvClassCHvCapMovieFocusMode, {0x170B3E, 0x170B46, 0x170B4E}},
    {kHvClassCHvCapRecordTimeCodes, {0x1717D4, 0x1717DC, 0x1717E4}},
    {kHvClassCHvCapCountUpMethod, {0x17195D, 0x171965, 0x17196D}},
    {kHvClassCHvCapDropFrame, {0x171A63, 0x171A6B, 0x171A73}},
    {kHvClassCHvCapTrackingAFArea, {0x171E40, 0x171E48, 0x171E50}},
    {kHvClassCHvCapGetManualSettingLensData, {0x1721B0, 0x1721B8, 0x1721C0}},
    {kHvClassCHvCapHDRSaveIndividualImages, {0x1716D6, 0x1716DE, 0x1716E6}},
    {kHvClassCHvCapMovieVignetteControl, {0x1707EF, 0x1707F7, 0x1707FF}},
    {kHvClassCHvCapTimeCodeOrigin, {0x171BAB, 0x171BB3, 0x171BBB}},
    {kHvClassCHvCapDiffractionCompensation, {0x17002D, 0x170035, 0x17003D}},
    {kHvClassCHvCapMovieDiffractionCompensation, {0x170103, 0x17010B, 0x170113}},
    {kHvClassCHvCapShakeDamping, {0x1701D5, 0x1701DD, 0x1701E5}},
    {kHvClassCHvCapMovieShakeDamping, {0x170311, 0x170319, 0x170321}},
    {kHvClassCHvCapMovieAutoDistortion, {0x170418, 0x170420, 0x170428}},
    {kHvClassCHvCapDecreaseFlicker, {0x172845, 0x17284D, 0x172855}},
    {kHvClassCHvCapHighSpeedFlickerReduction, {0x17296F, 0x172977, 0x17297F}},
    {kHvClassCHvCapMovieHighSpeedFlickerReduction, {0x172AFB, 0x172B03, 0x172B0B}},
    {kHvClassCHvCapUserMode1, {0x170519, 0x170521, 0x170529}},
    {kHvClassCHvCapUserMode2, {0x1705C4, 0x1705CC, 0x1705D4}},
    {kHvClassCHvCapUserMode3, {0x17066E, 0x170676, 0x17067E}},
    {kHvClassCHvCapSaveCameraSetting, {0x170711, 0x170719, 0x170721}},
    {kHvClassCHvCapExtendedShutterSpeedsManual, {0x17229F, 0x1722A7, 0x1722AF}},
    {kHvClassCHvCapEffectMode, {0x172385, 0x17238D, 0x172395}},
    {kHvClassCHvCapSceneMode, {0x17243A, 0x172442, 0x17244A}},
    {kHvClassCHvCapSensitivityInterval, {0x1726DC, 0x1726E4, 0x1726EC}},
    {kHvClassCHvCapMirrorUpStatus, {0x172690, 0x172698, 0x1726A0}},
    {kHvClassCHvCapMirrorUpReleaseShootingCount, {0x172C29, 0x172C31, 0x172C39}},
    {kHvClassCHvCapApplyLiveViewSetting, {0x1710EF, 0x1710F7, 0x1710FF}},
    {kHvClassCHvCapLiveViewZoomArea, {0x171502, 0x17150A, 0x171512}},
    {kHvClassCHvCapLiveViewImageStatus, {0x171D0E, 0x171D16, 0x171D1E}},
    {kHvClassCHvCapLiveViewWBTuneColorTemp, {0x1724EE, 0x1724F6, 0x1724FE}},
    {kHvClassCHvCapLiveViewWBTuneColorAdjust, {0x172C73, 0x172C7B, 0x172C83}},
    {kHvClassCHvCapMovieLogOutput, {0x1711E8, 0x1711F0, 0x1711F8}},
    {kHvClassCHvCapMovieLogSetting, {0x171334, 0x17133C, 0x171344}},
    {kHvClassCHvCapHDMIOutputDataDepth, {0x171416, 0x17141E, 0x171426}},
};

} // namespace

std::optional<HvParentCodes> hvParentCodes(int32_t classId)
{
    for (const ParentCodeRow& row : kParentRows) {
        if (row.identity.classId == classId) {
            return row.codes;
        }
    }
    return std::nullopt;
}

std::optional<HvSinkCodes> hvSinkCodes(int32_t classId, bool configured)
{
    for (const SinkCodeRow& row : kRows) {
        if (row.identity.classId == classId) {
            return configured ? row.configured : row.builtIn;
        }
    }
    return std::nullopt;
}
