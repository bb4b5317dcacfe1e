// A live-view frame's JPEG as the camera sends it, decoded for the screen
// with its histogram, as the application does on its delivery thread. The
// decoder's reason for refusing a frame is fed back as a feature (the
// decoder itself is not instrumented).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include <QImage>

#include "app/model/liveview/frames/LiveViewImage.h"
#include "fuzz/DecoderOutcomes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> jpeg(data, size);
    solvane::liveview::setHistogramPanelShown(true); // as while the screen shows its histogram
    std::string error;
    const auto decoded = solvane::liveview::decodeJpeg(jpeg, &error);
    if (!decoded) {
        solvane::fuzz::markOutcome(1, error);
        if (solvane::liveview::prepareFrame(jpeg))
            std::abort(); // the same bytes cannot be shown
        return 0;
    }
    solvane::fuzz::markOutcome(2, {},
        solvane::fuzz::sideClass(decoded->width) * 16 + solvane::fuzz::sideClass(decoded->height));
    const auto shown = solvane::liveview::prepareFrame(jpeg);
    if (!shown)
        std::abort();
    const QImage& image = *shown->image;
    if (image.width() != decoded->width || image.height() != decoded->height)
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
