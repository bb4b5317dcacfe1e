#include "simulator/core/LiveViewHeader.h"

namespace sim {

namespace {

void be16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

void be32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    be16(b, at, static_cast<std::uint16_t>(v >> 16));
    be16(b, at + 2, static_cast<std::uint16_t>(v));
}

// The display geometry shared by the layouts, starting at `at`:
// total, display area and display centre, each width then height.
void geometry(std::vector<std::uint8_t>& b, std::size_t at, const LiveViewFrameState& s)
{
    be16(b, at, s.totalWidth);
    be16(b, at + 2, s.totalHeight);
    const bool zoomed = s.displayWidth != 0 && s.displayHeight != 0;
    be16(b, at + 4, zoomed ? s.displayWidth : s.totalWidth);
    be16(b, at + 6, zoomed ? s.displayHeight : s.totalHeight);
    be16(b, at + 8, zoomed ? s.displayCentreX : static_cast<std::uint16_t>(s.totalWidth / 2));
    be16(b, at + 10, zoomed ? s.displayCentreY : static_cast<std::uint16_t>(s.totalHeight / 2));
}

// The face list from `at`: as many entries as `room`, eight bytes each.
void faceList(std::vector<std::uint8_t>& b, std::size_t at, std::size_t room, const LiveViewFrameState& s)
{
    for (std::size_t i = 0; i < s.faces.size() && i < room; ++i) {
        const auto& f = s.faces[i];
        be16(b, at + i * 8, f.width);
        be16(b, at + i * 8 + 2, f.height);
        be16(b, at + i * 8 + 4, f.centreX);
        be16(b, at + i * 8 + 6, f.centreY);
    }
}

// AF frame size and centre (four words).
void afFrame(std::vector<std::uint8_t>& b, std::size_t at, const LiveViewFrameState& s)
{
    be16(b, at, static_cast<std::uint16_t>(s.totalWidth / 10));
    be16(b, at + 2, static_cast<std::uint16_t>(s.totalHeight / 10));
    be16(b, at + 4, s.afCentreX ? s.afCentreX : static_cast<std::uint16_t>(s.totalWidth / 2));
    be16(b, at + 6, s.afCentreY ? s.afCentreY : static_cast<std::uint16_t>(s.totalHeight / 2));
}

// Movie, microphone, time code, level and status fields of the 512 and 1024 layouts.
void tail(std::vector<std::uint8_t>& b, std::size_t at, bool extended, const LiveViewFrameState& s)
{
    be32(b, at, s.movieRemainSeconds * 1000);
    const std::size_t mic = at + (extended ? 8 : 4);
    if (extended)
        be32(b, at + 4, s.movieElapsedSeconds * 1000);
    b[mic + 4] = s.movieRecording;
    be16(b, mic + 12, 0);                   // time remaining
    b[mic + 14] = s.spotWbState;
    b[mic + 15] = static_cast<std::uint8_t>(s.rotation);
    const std::size_t level = mic + 16;
    be16(b, level, s.rollInteger);
    be16(b, level + 2, s.rollDecimal);
    be16(b, level + 4, s.pitchInteger);
    be16(b, level + 6, s.pitchDecimal);
    be16(b, level + 8, s.yawInteger);
    be16(b, level + 10, s.yawDecimal);
}

} // namespace

std::vector<std::uint8_t> makeLiveViewHeader(std::uint32_t size, const LiveViewFrameState& s)
{
    std::vector<std::uint8_t> b(size, 0);
    if (size == 384) {
        be32(b, 0, size);
        be32(b, 4, s.jpegLength);
        be16(b, 8, s.jpegWidth);
        be16(b, 10, s.jpegHeight);
        geometry(b, 12, s);
        afFrame(b, 24, s);
        b[38] = s.afDriveStatus;
        b[48] = s.focused;
        b[49] = s.afEnabled ? 1 : 0;
        be16(b, 52, s.rollInteger);
        be16(b, 54, s.rollDecimal);
        b[37] = static_cast<std::uint8_t>(s.rotation);
        be32(b, 64, s.movieRemainSeconds * 1000);
        b[68] = s.movieRecording;
        b[69] = s.recognition;
        b[70] = s.faceCount;
        b[71] = static_cast<std::uint8_t>(s.faceIndex);
        faceList(b, 72, 35, s);
        b[359] = s.spotWbState;
        return b;
    }
    if (size != 512 && size != 1024)
        return {};
    be16(b, 0, 1); // major version
    be16(b, 2, 0); // minor version
    be32(b, 8, size);
    be32(b, 12, s.jpegLength);
    geometry(b, 16, s);
    be16(b, 28, s.jpegWidth);
    be16(b, 30, s.jpegHeight);
    b[32] = 1; // JPEG compression
    b[40] = s.afEnabled ? 1 : 0;
    b[41] = s.afDriveStatus;
    b[42] = s.focused;
    b[43] = s.recognition;
    b[44] = s.faceCount;
    b[45] = static_cast<std::uint8_t>(s.faceIndex);
    b[46] = s.trackingStatus;
    // The face list starts where the AF frame is: the AF frame is its first entry.
    faceList(b, 48, size == 512 ? 42 : 96, s);
    afFrame(b, 48, s);
    tail(b, size == 512 ? 384 : 816, size == 1024, s);
    return b;
}

} // namespace sim
