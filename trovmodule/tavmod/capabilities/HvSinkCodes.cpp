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
    {kHvClassCHvCapLiveViewWBTuneColorTemp, {0x172518, 0x17251D}, {0x172518, 0x17251D}},
    {kHvClassCHvCapMirrorUpStatus, {0x1726A8, 0x1726AD}, {0x1726A8, 0x1726AD}},
    {kHvClassCHvCapDecreaseFlicker, {0x17286F, 0x172874}, {0x17288C, 0x172891}},
    {kHvClassCHvCapHighSpeedFlickerReduction, {0x172999, 0x17299E}, {0x1729E3, 0x1729E8}},
    {kHvClassCHvCapMovieHighSpeedFlickerReduction, {0x172B25, 0x172B2A}, {0x172B42, 0x172B47}},
    {kHvClassCHvCapMirrorUpReleaseShootingCount, {0x172C41, 0x172C46}, {0x172C41, 0x172C46}},
    {kHvClassCHvCapLiveViewWBTuneColorAdjust, {0x172C9E, 0x172CA3}, {0x172C9E, 0x172CA3}},
};

} // namespace

std::optional<HvSinkCodes> hvSinkCodes(int32_t classId, bool configured)
{
    for (const SinkCodeRow& row : kRows) {
        if (row.identity.classId == classId) {
            return configured ? row.configured : row.builtIn;
        }
    }
    return std::nullopt;
}
