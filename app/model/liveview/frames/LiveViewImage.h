#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QSizeF>

class QImage;
class QPainter;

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

// Copies a frame's bytes into `into`, which keeps them from frame to frame: a
// buffer too small grows to twice their size, so that pictures of sizes
// that vary a little stop growing it after the first one, whichever of them
// is the largest and however late it comes.
void keepFrameBytes(std::vector<std::uint8_t>& into, std::span<const std::uint8_t> bytes);

// A live-view frame's bytes as the bridge hands them on, copied into one of
// a few buffers kept for them; the buffer goes back with `giveBackFrameBytes`
// when the frame holding it goes (any thread, freeing nothing). The first
// frame has the whole set made, each with room for twice its bytes, so
// frames in flight at once take buffers made then, whenever the pace first
// lets that many be, and a frame's copy changes nothing the allocator holds.
// Bytes past `kPooledFrameBytes` are copied into a buffer of their own, freed
// with the frame (and kept frame bytes take no room to spare for them).
inline constexpr std::size_t kPooledFrameBytes = 4u << 20;
std::vector<std::uint8_t> takeFrameBytes(std::span<const std::uint8_t> bytes);
void giveBackFrameBytes(std::vector<std::uint8_t>&& buffer);
// How many buffers `takeFrameBytes` has had made.
std::uint64_t frameByteBuffersMade();

// Decodes one JPEG frame; absent for bytes that are not a whole JPEG image.
// A decoder handle is kept per thread, so repeated calls allocate nothing new.
std::optional<DecodedFrame> decodeJpeg(std::span<const std::uint8_t> jpeg, std::string* error = nullptr);
// How many times this process has run the JPEG decoder on a frame's bytes.
std::uint64_t jpegDecodes();
// How many pixel buffers prepared frames have had made for them (for the
// picture, the picture drawn ahead, the highlight marks and the histogram
// panel): a buffer goes back to a few kept ones when its last holder lets it
// go (the main thread, after painting it), so that thread frees nothing and
// frames of one size reuse the same few buffers, all made for the first one.
std::uint64_t framePixelBuffersMade();
// Lets go of the kept buffers and of the sizes their sets were made for, as
// before the first frame, so that a count of what frames make does not hang
// on the frames prepared before it. Buffers still held come back as before.
void forgetKeptFrameBuffers();

// For each level i: 0.1 * (0.299 * (0.1 * R[i]) + 0.587 * (0.1 * G[i]) +
// 0.114 * (0.1 * B[i])), where R, G and B count the pixels of level i in each
// channel, over every pixel of the frame.
std::array<double, 256> histogramYData(const DecodedFrame& frame);

// The blown-out parts of a frame: the highlight overlay cut to the rectangle
// that holds every marked pixel (in the frame's pixels, rows from the top);
// no mask: none marked.
struct HighlightMarks {
    std::shared_ptr<const QImage> mask;
    int x = 0, y = 0, width = 0, height = 0;
    // The size of the frame the rectangle lies in.
    int frameWidth = 0, frameHeight = 0;
};
// Makes the marks of a whole decoded frame; called on the thread that
// prepares frames.
using HighlightMarker = std::function<HighlightMarks(const QImage& frame)>;
// While set, frames get their marks as they are prepared (the screen's
// highlight switch); null: none. Any thread.
void setHighlightMarker(HighlightMarker marker);
// An image of premultiplied 4-byte pixels for a frame's marks (its pixels
// left as the buffer holds them: the marks write every one), over a
// buffer that goes back to the kept ones when its last copy goes, so that
// marks of every size made frame after frame make no new buffer.
// Its buffer has room for marks of `room` (the frame's size) when larger, so
// that marks growing from frame to frame also take a buffer let go.
QImage marksImage(QSize size, QSize room = {});
// An image over a decoded frame's pixels, which it keeps.
std::shared_ptr<const QImage> frameImage(DecodedFrame frame);

// A frame drawn ahead into the rectangle the screen last drew its picture in,
// so the screen copies it instead of scaling it on the main thread. `target`
// is in device pixels; `image` covers the pixels whose centres lie in it, its
// top-left one at `origin`.
struct ScaledFrame {
    QRectF target;
    double pixelRatio = 1;
    QPoint origin;
    std::shared_ptr<const QImage> image;
};
// The picture's rectangle (device pixels) and pixel ratio at the screen's last
// paint; an empty rectangle: frames are not drawn ahead. Any thread.
void setFrameDrawTarget(const QRectF& target, double pixelRatio);
// Whether a picture drawn `drawnWidth` points wide is smoothed: a frame at its
// own size is copied as it is.
inline bool drawnSmoothed(double drawnWidth, int imageWidth) { return drawnWidth - imageWidth > 0.5 || imageWidth - drawnWidth > 0.5; }
// Runs `draw` once for each band of at most `kRowsPerBand` device rows of the
// `rows` rows from `firstRow` (from the top of what `p` paints on), clipped
// to the band as well. Qt's painter hands a fill of about a hundred rows or more to its
// thread pool and waits for it, which on a busy machine costs far more than
// the fill; in bands the fills stay on the calling thread. Only for drawing
// whose pixels do not depend on how the rows are grouped: image copies,
// smoothed scaling, and fills and lines without smoothing.
inline constexpr int kRowsPerBand = 32;
void paintInRowBands(QPainter& p, int firstRow, int rows, double pixelRatio, const std::function<void()>& draw);
// The same over every row of a view `viewHeight` points high.
void paintViewInRowBands(QPainter& p, double viewHeight, double pixelRatio, const std::function<void()>& draw);
// `image` drawn into `target` as the screen draws it (smoothed when scaled);
// null when the rectangle covers no pixel centre.
std::shared_ptr<const ScaledFrame> scaleFrame(const QImage& image, const QRectF& target, double pixelRatio);

// The histogram panel drawn ahead for one frame's levels, so that the main
// thread copies it instead of stroking the curve; transparent where the panel
// shows what lies under it.
struct DrawnPanel {
    QSizeF size; // in points
    double pixelRatio = 1;
    std::array<double, 256> levels {};
    std::shared_ptr<const QImage> image;
};
// Paints the panel of `size` points for `levels` as the screen does, from its
// top-left corner; called on the thread that prepares frames.
using PanelPainter = std::function<void(QPainter& p, QSizeF size, const std::array<double, 256>& levels)>;
// The histogram panel's size and pixel ratio at the screen's last paint, and
// how it paints; an empty size: panels are not drawn ahead. Any thread.
void setHistogramDrawTarget(QSizeF size, double pixelRatio, PanelPainter painter);
// `painter`'s panel for `levels` on a clear image of `size` points at
// `pixelRatio`, as it is drawn ahead; null for an empty or too large size.
std::shared_ptr<const DrawnPanel> drawPanel(QSizeF size, double pixelRatio, const std::array<double, 256>& levels,
    const PanelPainter& painter);

// Whether frames get their histogram panel drawn ahead: only while the
// screen shows the panel. Any thread.
void setHistogramPanelShown(bool shown);
bool histogramPanelShown();

// Frame decoding turned into a displayable image, with its histogram: the
// work done for a frame before it is shown. Any thread. Every frame is
// decoded whole; its histogram, and its marks when wanted, are worked out
// from every one of its pixels.
struct ShownFrame {
    std::shared_ptr<const QImage> image;
    std::array<double, 256> histogram {};
    // Made when a marker was set as the frame was prepared.
    bool highlightMade = false;
    HighlightMarks highlight;
    // Set when a draw target was set as the frame was prepared.
    std::shared_ptr<const ScaledFrame> scaled;
    // Set when the panel was shown and a panel target set.
    std::shared_ptr<const DrawnPanel> histogramPanel;
};
// Bytes that repeat the last frame this thread prepared are not decoded
// again: the camera sends its last picture again until it has a new one. The
// frame's header is read apart, so what it carries updates on every frame.
std::optional<ShownFrame> prepareFrame(std::span<const std::uint8_t> jpeg);

} // namespace solvane::liveview
