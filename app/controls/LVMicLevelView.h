#pragma once

#include "platform/uitypes/Geometry.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The segment geometry of the stereo microphone meter, bound to its artwork.
struct MicMeterGeometry {
    double firstSegmentLeft;
    double pitch;
    double segmentWidth;
    double segmentHeight;
    double leftRowBottom;
    double rightRowBottom;
    static MicMeterGeometry forMic150(bool isMic150);
};

// The part of the lit image shown for a level (bottom-left coordinates).
platform::ui::Rect micCurrentVolumeRect(const MicMeterGeometry& g, int level, bool leftChannel);
platform::ui::Rect micPeakVolumeRect(const MicMeterGeometry& g, int level, bool leftChannel);

struct MicLevels {
    int peakLeft = 0;
    int peakRight = 0;
    int currentLeft = 0;
    int currentRight = 0;
    friend bool operator==(const MicLevels&, const MicLevels&) = default;
};
// The four levels of a camera's raw live-view header: bytes 388 to 391 of a
// 512-byte header, 352 to 355 of a 384-byte one, 824 to 827 of a 1024-byte
// one, 344 to 347 of any other holding them; zeros otherwise.
MicLevels micLevelsFromLiveViewHeader(const std::uint8_t* header, std::size_t size);

// The meter: the unlit image whole, the lit image inside the lit segments.
class LVMicLevelView : public platform::ui::View {
public:
    explicit LVMicLevelView(QWidget* parent = nullptr);

    std::string zeroVolumeImage = "LevelIndicator_0";
    std::string fullVolumeImage = "LevelIndicator_Full";
    bool isMic150 = false;

    void setPeakVolume(int left, int right, int currentLeft, int currentRight);
    void setLiveViewHeader(const std::uint8_t* header, std::uint32_t headerSize);
    MicLevels levels() const { return levels_; }

    platform::ui::Rect rectForCurrentVolumeLeft(int level) const;
    platform::ui::Rect rectForCurrentVolumeRight(int level) const;
    platform::ui::Rect rectForPeakVolumeLeft(int level) const;
    platform::ui::Rect rectForPeakVolumeRight(int level) const;

protected:
    void drawRect(platform::ui::Painter& painter) override;

private:
    MicLevels levels_;
};
