#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QImage;

// A live-view frame decoded for display, and the luminance histogram that
// the histogram view draws for it.
namespace solvane::liveview {

struct DecodedFrame {
    int width = 0;
    int height = 0;
    // width * height pixels of 4 bytes (blue, green, red, unused), rows top to
    // bottom: the layout the screen paints without converting.
    std::vector<std::uint8_t> bgrx;
};

// Frames larger than this are refused rather than allocated.
inline constexpr int kMaxFrameSide = 8192;

// Decodes one JPEG frame; absent for bytes that are not a whole JPEG image.
// A decoder handle is kept per thread, so repeated calls allocate nothing new.
std::optional<DecodedFrame> decodeJpeg(std::span<const std::uint8_t> jpeg, std::string* error = nullptr);

// For each level i: 0.01 * (0.299 R[i] + 0.587 G[i] + 0.114 B[i]), where R, G
// and B count the pixels of level i in each channel.
std::array<double, 256> histogramYData(const DecodedFrame& frame);

// The blown-out parts of a frame: its pixels of luma 248 or more in the
// striped warning colour, every other pixel clear, cut to the rectangle that
// holds them (in the frame's pixels, rows from the top); no mask: none.
struct HighlightMarks {
    std::shared_ptr<const QImage> mask;
    int x = 0, y = 0, width = 0, height = 0;
    // The size of the frame the rectangle lies in.
    int frameWidth = 0, frameHeight = 0;
};
HighlightMarks highlightMarks(const DecodedFrame& frame);
// Whether frames get their highlight marks as they are prepared (the screen's
// highlight switch); any thread.
void setHighlightMarksWanted(bool wanted);

// Frame decoding turned into a displayable image, with its histogram: the
// work done for a frame before it is shown. Any thread.
struct ShownFrame {
    std::shared_ptr<const QImage> image;
    std::array<double, 256> histogram {};
    HighlightMarks highlight;
};
std::optional<ShownFrame> prepareFrame(std::span<const std::uint8_t> jpeg);

} // namespace solvane::liveview
