// Feeds arbitrary records and picture bytes to the header reader, and every
// header it accepts through the mapping at each turn, zoomed and not.
#include "app/model/liveview/context/CameraViewMapping.h"
#include "app/model/liveview/context/LiveViewHeaderSnapshot.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace solvane::liveview;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes say how many of the rest are the record.
    const std::span<const std::uint8_t> rest(data + 2, size - 2);
    const std::size_t split = std::min<std::size_t>(rest.size(), data[0] | (std::size_t(data[1]) << 8));
    const LiveViewHeaderRead read = readLiveViewRecordBytes(rest.first(split), rest.subspan(split));
    if (!read.ok())
        return 0;
    const LiveViewHeaderSnapshot& h = *read.snapshot;
    (void)h.roll.degrees();
    for (const bool zoomed : {false, true}) {
        for (const int angle : {0, 90, 180, 270}) {
            const auto m = CameraViewMapping::make(displayedArea(h, zoomed), {640, 480}, {0, 53, 640, 374}, angle);
            if (!m)
                continue;
            for (const CameraFrame& f : h.faces())
                (void)m->cameraToView(cameraRect(f));
            (void)m->viewToCamera(m->pictureToView(m->cameraToPicture(h.afFrame.centreX, h.afFrame.centreY)));
        }
    }
    return 0;
}
