/*
 * Builds the binary header of one live-view frame from a LiveViewFrameState. makeLiveViewHeader
 * first checks that the layout table knows the requested size, then hands a zeroed buffer to
 * writeFields through a HeaderWriter, which finds each field's place for that size. Zero values in
 * the state often stand for a default, such as a centred AF frame or an unzoomed display, and are
 * resolved here while writing.
 */
#include "simulator/core/LiveViewHeader.h"

#include "liveview/LiveViewHeaderLayout.h"

namespace sim {

namespace {

using liveview_header::Field;
using liveview_header::HeaderWriter;

// Every field the simulated camera sends, by the module's own table; the
// writer leaves out what the layout lacks.
void writeFields(HeaderWriter& w, std::uint32_t size, const LiveViewFrameState& s)
{
    w.u16(Field::majorVersion, 1);
    w.u16(Field::minorVersion, 0);
    w.u32(Field::headerLength, size);
    w.u32(Field::imageLength, s.jpegLength);
    w.u16(Field::jpegWidth, s.jpegWidth);
    w.u16(Field::jpegHeight, s.jpegHeight);
    w.u16(Field::totalWidth, s.totalWidth);
    w.u16(Field::totalHeight, s.totalHeight);
    // Zoom needs both sizes: with only one set, the whole area is reported and the given display
    // centre is ignored. For a total of 6000 by 4000 the centre is then 3000, 2000.
    const bool zoomed = s.displayWidth != 0 && s.displayHeight != 0;
    w.u16(Field::displayWidth, zoomed ? s.displayWidth : s.totalWidth);
    w.u16(Field::displayHeight, zoomed ? s.displayHeight : s.totalHeight);
    w.u16(Field::displayCentreX, zoomed ? s.displayCentreX : static_cast<std::uint16_t>(s.totalWidth / 2));
    w.u16(Field::displayCentreY, zoomed ? s.displayCentreY : static_cast<std::uint16_t>(s.totalHeight / 2));
    w.u8(Field::compression, 1); // JPEG
    w.u8(Field::afEnable, s.afEnabled ? 1 : 0);
    w.u8(Field::afDriveStatus, s.afDriveStatus);
    w.u8(Field::focused, s.focused);
    w.u8(Field::faceRecognition, s.recognition);
    w.u8(Field::faceCount, s.faceCount);
    // The cast keeps the bit pattern, so the default index of -1 is sent as 0xFF.
    w.u8(Field::faceIndex, static_cast<std::uint8_t>(s.faceIndex));
    w.u8(Field::trackingStatus, s.trackingStatus);
    // The AF frame is written after the face list: where the two share the
    // first entry, the AF frame is what stands there.
    for (std::size_t i = 0; i < s.faces.size() && i < liveview_header::faceRoom(size); ++i) {
        const auto& f = s.faces[i];
        // Offset of this entry from the start of the face list; its four words follow at 0, 2, 4
        // and 6 bytes from there.
        const std::size_t at = i * liveview_header::kFaceEntryBytes;
        w.u16(Field::faceList, f.width, at);
        w.u16(Field::faceList, f.height, at + 2);
        w.u16(Field::faceList, f.centreX, at + 4);
        w.u16(Field::faceList, f.centreY, at + 6);
    }
    // The AF frame is a tenth of the total area each way, 600 by 400 for 6000 by 4000. Each centre
    // coordinate falls back to the middle on its own when it is 0.
    w.u16(Field::afFrameWidth, static_cast<std::uint16_t>(s.totalWidth / 10));
    w.u16(Field::afFrameHeight, static_cast<std::uint16_t>(s.totalHeight / 10));
    w.u16(Field::afCentreX, s.afCentreX ? s.afCentreX : static_cast<std::uint16_t>(s.totalWidth / 2));
    w.u16(Field::afCentreY, s.afCentreY ? s.afCentreY : static_cast<std::uint16_t>(s.totalHeight / 2));
    // The state counts whole seconds and the header milliseconds: 90 becomes 90000.
    w.u32(Field::movieRemainMs, s.movieRemainSeconds * 1000);
    w.u32(Field::movieElapsedMs, s.movieElapsedSeconds * 1000);
    w.u8(Field::movieRecording, s.movieRecording);
    w.u16(Field::timeRemaining, 0);
    w.u8(Field::spotWbState, s.spotWbState);
    w.u8(Field::microphonePeakLeft, s.micPeakLeft);
    w.u8(Field::microphonePeakRight, s.micPeakRight);
    w.u8(Field::microphoneLeft, s.micLeft);
    w.u8(Field::microphoneRight, s.micRight);
    w.u8(Field::rotation, static_cast<std::uint8_t>(s.rotation));
    w.u16(Field::spiritLevel, s.rollInteger, 0);
    w.u16(Field::spiritLevel, s.rollDecimal, 2);
    // The oldest layout's level block is sent with its roll only.
    if (size != 384) {
        w.u16(Field::spiritLevel, s.pitchInteger, 4);
        w.u16(Field::spiritLevel, s.pitchDecimal, 6);
        w.u16(Field::spiritLevel, s.yawInteger, 8);
        w.u16(Field::spiritLevel, s.yawDecimal, 10);
    }
}

} // namespace

std::vector<std::uint8_t> makeLiveViewHeader(std::uint32_t size, const LiveViewFrameState& s)
{
    // The header length field serves as the test for a known layout; a size without a place for it
    // gives an empty vector, which callers must tell apart from a header.
    if (!liveview_header::place(Field::headerLength, size))
        return {};
    // Bytes that no field covers stay 0.
    std::vector<std::uint8_t> b(size, 0);
    HeaderWriter w(b, size);
    writeFields(w, size, s);
    return b;
}

} // namespace sim
