// A live-view frame's JPEG as the camera sends it, decoded for the screen
// with its histogram, as the application does on its delivery thread.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include <QImage>

#include "LiveViewImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto shown = solvane::liveview::prepareFrame(std::span(data, size));
    if (!shown)
        return 0;
    const QImage& image = *shown->image;
    if (image.isNull() || image.width() > solvane::liveview::kMaxFrameSide
        || image.height() > solvane::liveview::kMaxFrameSide)
        std::abort();
    // Every pixel is counted once in each channel.
    double total = 0;
    for (double level : shown->histogram)
        total += level;
    const double expected = 0.01 * static_cast<double>(image.width()) * image.height();
    if (total < expected * 0.999 || total > expected * 1.001)
        std::abort();
    return 0;
}
