/*
 * Draws a two-row level meter by uncovering parts of a fully lit image over an unlit one. Levels
 * arrive as numbers or as raw header bytes, are kept in levels_ and request a repaint; drawRect
 * then turns them into rectangles. The rectangle arithmetic and the header parsing are free
 * functions that need no view.
 */
#include "app/controls/LVMicLevelView.h"

#include "platform/ui/ImageStore.h"

MicMeterGeometry MicMeterGeometry::forMic150(bool isMic150)
{
    // The values follow the field order of the struct. The pitch exceeds the segment width by the
    // gap between segments: 1.5 here, 1 in the smaller set.
    if (isMic150)
        return {35, 26, 24.5, 12, 42, 6};
    return {26, 17, 16, 8, 28, 4};
}

platform::ui::Rect micCurrentVolumeRect(const MicMeterGeometry& g, int level, bool leftChannel)
{
    // Without this, level 0 would give a width of one segment minus one pitch, which is negative.
    if (level == 0)
        return {};
    // A bar from the first segment through the last lit one: level 3 in the smaller set is 16 + 17
    // * 2 = 50 wide, from 26 to 76.
    return {g.firstSegmentLeft, leftChannel ? g.leftRowBottom : g.rightRowBottom,
            g.segmentWidth + g.pitch * (level - 1), g.segmentHeight};
}

platform::ui::Rect micPeakVolumeRect(const MicMeterGeometry& g, int level, bool leftChannel)
{
    if (level == 0)
        return {};
    // One segment only: level 3 in the smaller set starts at 26 + 34 = 60 and ends at 76, level
    // with the end of the current-volume bar.
    return {g.firstSegmentLeft + g.pitch * (level - 1), leftChannel ? g.leftRowBottom : g.rightRowBottom,
            g.segmentWidth, g.segmentHeight};
}

MicLevels micLevelsFromLiveViewHeader(const std::uint8_t* header, std::size_t size)
{
    if (!header || size == 0)
        return {};
    std::size_t at = 344;
    if (size == 512)
        at = 388;
    else if (size == 384)
        at = 352;
    else if (size == 1024)
        at = 824;
    // The three sizes named above always pass; any other needs at least 348 bytes.
    if (size < at + 4)
        return {};
    return {header[at], header[at + 1], header[at + 2], header[at + 3]};
}

LVMicLevelView::LVMicLevelView(QWidget* parent) : View(parent) {}

void LVMicLevelView::setPeakVolume(int left, int right, int currentLeft, int currentRight)
{
    levels_ = {left, right, currentLeft, currentRight};
    setNeedsDisplay();
}

void LVMicLevelView::setLiveViewHeader(const std::uint8_t* header, std::uint32_t headerSize)
{
    // A header that cannot be read gives zeros, so the meter falls back to unlit instead of
    // keeping its last levels.
    const MicLevels l = micLevelsFromLiveViewHeader(header, headerSize);
    setPeakVolume(l.peakLeft, l.peakRight, l.currentLeft, l.currentRight);
}

platform::ui::Rect LVMicLevelView::rectForCurrentVolumeLeft(int level) const
{
    // The geometry is chosen at each call, so a changed isMic150 counts from the next drawing;
    // setting the field requests none itself.
    return micCurrentVolumeRect(MicMeterGeometry::forMic150(isMic150), level, true);
}
platform::ui::Rect LVMicLevelView::rectForCurrentVolumeRight(int level) const
{
    return micCurrentVolumeRect(MicMeterGeometry::forMic150(isMic150), level, false);
}
platform::ui::Rect LVMicLevelView::rectForPeakVolumeLeft(int level) const
{
    return micPeakVolumeRect(MicMeterGeometry::forMic150(isMic150), level, true);
}
platform::ui::Rect LVMicLevelView::rectForPeakVolumeRight(int level) const
{
    return micPeakVolumeRect(MicMeterGeometry::forMic150(isMic150), level, false);
}

void LVMicLevelView::drawRect(platform::ui::Painter& painter)
{
    auto& store = platform::ui::ImageStore::shared();
    // A missing image draws nothing of its own; the other is drawn all the same.
    if (!zeroVolumeImage.empty() && store.contains(zeroVolumeImage)) {
        const auto size = store.pointSize(zeroVolumeImage);
        const platform::ui::Rect whole {0, 0, double(size.width()), double(size.height())};
        painter.drawImage(zeroVolumeImage, whole, whole);
    }
    if (fullVolumeImage.empty() || !store.contains(fullVolumeImage))
        return;
    for (const auto& r : {rectForCurrentVolumeLeft(levels_.currentLeft), rectForCurrentVolumeRight(levels_.currentRight),
                          rectForPeakVolumeLeft(levels_.peakLeft), rectForPeakVolumeRight(levels_.peakRight)}) {
        // Source and destination are the same rectangle, so the lit segments land exactly on their
        // unlit places. Level 0 gives an empty one and is skipped.
        if (!r.isEmpty())
            painter.drawImage(fullVolumeImage, r, r);
    }
}
