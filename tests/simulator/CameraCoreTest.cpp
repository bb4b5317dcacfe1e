/*
 * Sends operations to a simulated camera and checks its answer codes, the returned bytes and the
 * events it raises. Tests on the fixture have a camera of their own, and nearly everything they
 * ask for needs the session that open() starts. Events come out by two routes, the poll behind
 * polled() and the queue behind pushedCodes(), and emptying one leaves the other filled. Tests
 * that compare a whole event list therefore discard what their setup raised before the step under
 * test. Captures and live view start leave the camera busy, so the tests poll it until ready
 * before they expect the results.
 */
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "SimTestSupport.h"
#include "simulator/core/FaultOptions.h"
#include "simulator/core/PtpCodes.h"

namespace {

using simtest::run;
namespace code = sim::code;
using Bytes = std::vector<std::uint8_t>;
using simtest::Event;
using simtest::polled;

// Takes events off the push queue until it is empty and keeps their codes in order, without
// parameters. The events are consumed: a second call returns only what was raised in between.
std::vector<std::uint16_t> pushedCodes(sim::CameraCore& core)
{
    std::vector<std::uint16_t> out;
    while (auto e = core.nextEvent())
        out.push_back(e->code);
    return out;
}

// GoogleTest builds a new fixture for each test, so properties, card contents and queued events do
// not carry over. The session is left closed, which lets a test check the closed state or set
// camera options first.
class CameraCoreTest : public ::testing::Test {
protected:
    CameraCoreTest() : core(simtest::y20()) {}
    // An ASSERT in a helper leaves only the helper: a failed open is recorded as a failure, but
    // the calling test runs on.
    void open() { ASSERT_EQ(run(core, code::kOpenSession, {1}).code, code::kOk); }
    // Chooses where captures go: the tests use 1 for camera memory and 0 for the card. The write
    // may raise a property event, so both event routes are emptied here; otherwise it would turn
    // up in the exact lists compared after the capture.
    void setSaveMedia(std::uint8_t media)
    {
        const Bytes value{media};
        ASSERT_EQ(run(core, code::kSetDevicePropValue, {0xD10B}, &value).code, code::kOk);
        polled(core);
        pushedCodes(core);
    }
    // Counts the busy answers before the first other one; that last answer is not counted, so 2
    // means the third poll was no longer busy. There is no pause between polls. The limit ends the
    // loop with 100 if the camera stays busy.
    int busyPolls()
    {
        int n = 0;
        while (run(core, code::kDeviceReady).code == code::kDeviceBusy && n < 100)
            ++n;
        return n;
    }
    sim::CameraCore core;
};

TEST_F(CameraCoreTest, SessionRulesAndUnknownOperations)
{
    EXPECT_EQ(run(core, code::kGetDeviceInfo).code, code::kOk);
    EXPECT_EQ(run(core, code::kGetStorageIDs).code, code::kSessionNotOpen);
    // Session number 0 is refused and must leave the session closed, or the open() that follows
    // would fail.
    EXPECT_EQ(run(core, code::kOpenSession, {0}).code, code::kInvalidParameter);
    open();
    // The refused second open keeps the first session: the unknown operations below are answered
    // as unsupported, not as lacking a session.
    EXPECT_EQ(run(core, code::kOpenSession, {2}).code, code::kSessionAlreadyOpen);
    EXPECT_EQ(run(core, 0x9999).code, code::kOperationNotSupported);
    EXPECT_EQ(run(core, 0x9463).code, code::kOperationNotSupported); // known to the controller, not to this model
    EXPECT_EQ(run(core, code::kCloseSession).code, code::kOk);
    EXPECT_EQ(run(core, code::kGetStorageIDs).code, code::kSessionNotOpen);
}

TEST_F(CameraCoreTest, CaptureIntoCameraMemoryRaisesVendorEventsAndBusyPolls)
{
    open();
    setSaveMedia(1);
    ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kOk);
    // The refused capture must leave no trace: the event list below holds the two pictures of the
    // first capture only.
    EXPECT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kDeviceBusy);
    // The pictures are announced at once; the completion only once the camera is ready again.
    EXPECT_EQ(polled(core), (std::vector<Event>{{0xC101, {0x2F000003}}, {0xC101, {0x0F000003}}}));
    // Captures into camera memory are announced through the poll alone, whereas the card capture
    // in the next test shows up on both routes.
    EXPECT_EQ(pushedCodes(core), std::vector<std::uint16_t>{});
    EXPECT_EQ(busyPolls(), 2);
    EXPECT_EQ(polled(core), (std::vector<Event>{{0xC102, {}}}));
    EXPECT_EQ(polled(core), std::vector<Event>{});

    // JPEG and RAW companion are readable from camera memory, then deleted.
    const sim::Reply info = run(core, code::kGetObjectInfo, {0x2F000003});
    ASSERT_EQ(info.code, code::kOk);
    // In the object info the format stands at byte 4, where 0x3801 is the PTP code for a JPEG, and
    // the object's size at byte 8. The size must equal the number of bytes GetObject really
    // returns.
    EXPECT_EQ(simtest::le(info.data, 4, 2), 0x3801u);
    const sim::Reply jpeg = run(core, code::kGetObject, {0x2F000003});
    EXPECT_EQ(simtest::le(info.data, 8, 4), jpeg.data.size());
    EXPECT_EQ(jpeg.data[0], 0xFF);
    EXPECT_EQ(jpeg.data[1], 0xD8);
    const Bytes raw = run(core, code::kGetObject, {0x0F000003}).data;
    // The prefix below is built from the first five bytes, so a shorter answer has to stop the
    // test here.
    ASSERT_GT(raw.size(), 5u);
    EXPECT_EQ(std::string(raw.begin(), raw.begin() + 5), "HVRAW");
    EXPECT_EQ(run(core, code::kDelImagesInSdram, {0x2F000003}).code, code::kOk);
    EXPECT_EQ(run(core, code::kGetObject, {0x2F000003}).code, code::kInvalidObjectHandle);
    // This handle belongs to a picture on the card, which other tests read with GetObject. The
    // operation for camera memory must not accept it.
    EXPECT_EQ(run(core, code::kDelImagesInSdram, {0x58000001}).code, code::kInvalidObjectHandle);
}

TEST_F(CameraCoreTest, AutofocusCaptureOnCardAddsObjects)
{
    open();
    setSaveMedia(0);
    // The answer starts with a 32-bit count, followed by the handles. Only the count is kept, to
    // be compared after the capture.
    const std::size_t before = simtest::le(run(core, code::kGetObjectHandles, {0xFFFFFFFF, 0, 0}).data, 0, 4);
    ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFE, 0}).code, code::kOk);
    EXPECT_EQ(polled(core), (std::vector<Event>{{0x4002, {0x58000003}}, {0x4002, {0x60000003}}}));
    EXPECT_EQ(pushedCodes(core), (std::vector<std::uint16_t>{0x4002, 0x4002}));
    // One busy poll more than the 2 of the capture without autofocus above.
    EXPECT_EQ(busyPolls(), 3);
    // The completion, 0x400D, must not appear before the busy time is over; the two comparisons
    // made before polling would have caught it early.
    EXPECT_EQ(polled(core), (std::vector<Event>{{0x400D, {}}}));
    EXPECT_EQ(pushedCodes(core), (std::vector<std::uint16_t>{0x400D}));
    // One capture adds two objects, the pair announced above under 0x58000003 and 0x60000003.
    EXPECT_EQ(simtest::le(run(core, code::kGetObjectHandles, {0xFFFFFFFF, 0, 0}).data, 0, 4), before + 2);
}

TEST_F(CameraCoreTest, PropertyWritesAreCheckedAndReported)
{
    open();
    struct Case {
        std::uint16_t op;
        std::uint32_t prop;
        Bytes value;
        std::uint16_t expected;
    };
    // The cases run in order on one camera. Values are little-endian: 0x20, 0x03 is 0x0320, or
    // 800, the f-number times 100. The next case, 801, has the right size but is not in the list,
    // while a single byte already fails on its length. Codes above 0xFFFF go through the Ex
    // operation.
    const Case cases[] = {
        {code::kSetDevicePropValue, 0x5007, {0x20, 0x03}, code::kOk},                    // f/8
        {code::kSetDevicePropValue, 0x5007, {0x21, 0x03}, code::kInvalidDevicePropValue}, // not listed
        {code::kSetDevicePropValue, 0x5007, {0x20}, code::kInvalidDevicePropFormat},      // too short
        {code::kSetDevicePropValue, 0x5001, {50}, code::kAccessDenied},                   // battery is read-only
        {code::kSetDevicePropValue, 0xD10B, {3}, code::kInvalidDevicePropValue},          // above the range
        {code::kSetDevicePropValue, 0x9999, {1}, code::kDevicePropNotSupported},
        {code::kSetDevicePropValueEx, 0x1D011, {2}, code::kOk},
        {code::kSetDevicePropValueEx, 0x1D011, {3}, code::kInvalidDevicePropValue},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(core, c.op, {c.prop}, &c.value).code, c.expected) << std::hex << c.prop;
    // Two of the eight writes are accepted, so exactly two change events appear, in the order of
    // the writes. A refused write must raise none.
    EXPECT_EQ(polled(core), (std::vector<Event>{{0x4006, {0x5007}}, {0x4006, {0x1D011}}}));
    EXPECT_EQ(run(core, code::kGetDevicePropValue, {0x5007}).data, (Bytes{0x20, 0x03}));
    EXPECT_EQ(run(core, code::kGetDevicePropValueEx, {0x1D011}).data, (Bytes{2}));
    // The plain operation does not know a code wider than 16 bits, although the Ex one has just
    // read it.
    EXPECT_EQ(run(core, code::kGetDevicePropDesc, {0x1D011}).code, code::kDevicePropNotSupported);
    // A write without a data phase gets the same answer as one whose value is too short.
    EXPECT_EQ(run(core, code::kSetDevicePropValue, {0x5007}, nullptr).code, code::kInvalidDevicePropFormat);
}

// The AE-lock command sets the two lock properties the way the lock states
// of the module read them back (0xD105 the AE lock, 0xD12F the extended lock).
TEST_F(CameraCoreTest, AeLockCommandSetsTheLockProperties)
{
    open();
    struct Case {
        std::uint32_t lock;
        std::uint32_t type;
        std::uint8_t aeLock;
        std::uint8_t extended;
    };
    // Each case starts from the state the one before left. The order matters for the unlock rows:
    // {0, 2} follows {1, 2}, so it has both properties to clear.
    const Case cases[] = {
        {1, 0, 1, 0}, // lock
        {0, 0, 0, 0}, // unlock
        {1, 2, 1, 1}, // lock kept with the white balance
        {0, 2, 0, 0},
        {1, 1, 0, 1}, // white balance lock alone
        {2, 0, 1, 0}, // the lock of models without the extended lock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lock " << c.lock << " type " << c.type);
        ASSERT_EQ(run(core, code::kChangeAELock, {c.lock, c.type}).code, code::kOk);
        EXPECT_EQ(run(core, code::kGetDevicePropValue, {0xD105}).data, (Bytes{c.aeLock}));
        EXPECT_EQ(run(core, code::kGetDevicePropValue, {0xD12F}).data, (Bytes{c.extended}));
    }
    // The last case leaves the AE lock at 1. Without this unlock the next lock would change
    // nothing and raise no event. The poll after it discards what the cases and the unlock
    // reported.
    ASSERT_EQ(run(core, code::kChangeAELock, {0, 0}).code, code::kOk);
    polled(core);
    ASSERT_EQ(run(core, code::kChangeAELock, {1, 0}).code, code::kOk);
    EXPECT_EQ(polled(core), (std::vector<Event>{{0x4006, {0xD105}}})) << "a change is reported";
    ASSERT_EQ(run(core, code::kChangeAELock, {1, 0}).code, code::kOk);
    EXPECT_TRUE(polled(core).empty()) << "no change, no report";
    EXPECT_EQ(run(core, code::kChangeAELock, {3, 0}).code, code::kInvalidParameter);
}

TEST_F(CameraCoreTest, LiveViewFramesCarryHeaderAndChangingPictures)
{
    open();
    // Three states are told apart: live view off gives access denied, just started gives busy, and
    // after the busy polls frames are delivered.
    EXPECT_EQ(run(core, code::kGetLiveViewImageEx).code, code::kAccessDenied);
    // The host sizes its frame buffer before live view starts.
    const sim::Reply size = run(core, code::kGetLiveViewCompressedSize);
    ASSERT_EQ(size.code, code::kOk);
    ASSERT_EQ(run(core, code::kStartLiveView).code, code::kOk);
    EXPECT_EQ(run(core, code::kGetLiveViewImageEx).code, code::kDeviceBusy);
    EXPECT_EQ(busyPolls(), 2);
    EXPECT_EQ(run(core, code::kGetDevicePropValue, {0xD1A2}).data, Bytes{1});
    const sim::Reply first = run(core, code::kGetLiveViewImageEx);
    // The camera makes a new frame 60 times a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const sim::Reply second = run(core, code::kGetLiveViewImageEx);
    ASSERT_EQ(first.code, code::kOk);
    // The announced size covers the whole answer, header and JPEG together, since it is compared
    // with the complete data.
    EXPECT_GE(simtest::le(size.data, 0, 4), first.data.size()) << "no frame outgrows the buffer";
    EXPECT_GE(simtest::le(size.data, 0, 4), second.data.size());
    const std::uint32_t header = core.liveViewHeaderSize();
    // Guards the two reads of the JPEG start marker just behind the header.
    ASSERT_GT(first.data.size(), header + 2);
    EXPECT_EQ(first.data[header], 0xFF);
    EXPECT_EQ(first.data[header + 1], 0xD8);
    // Header fields are big-endian, unlike the little-endian data of the other answers. The length
    // at byte 12 counts the JPEG alone, so header size plus that length gives the size of the
    // answer.
    EXPECT_EQ(simtest::be(first.data, 28, 2), 1024u);
    EXPECT_EQ(simtest::be(first.data, 30, 2), 682u);
    EXPECT_EQ(simtest::be(first.data, 12, 4), first.data.size() - header);
    // At 60 frames a second one lasts about 17 ms, so the 40 ms pause spans at least two and the
    // second read cannot get the first frame again.
    EXPECT_NE(first.data, second.data);
    ASSERT_EQ(run(core, code::kEndLiveView).code, code::kOk);
    EXPECT_EQ(run(core, code::kGetLiveViewImageEx).code, code::kAccessDenied);
    const std::vector<Event> events = polled(core);
    // The two events are searched for instead of comparing the whole list, so other events may
    // stand beside them. The parameter is 1 for the start of live view and 0 for its end.
    EXPECT_NE(std::find(events.begin(), events.end(), Event{0xC10C, {1}}), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), Event{0xC10C, {0}}), events.end());
}

TEST_F(CameraCoreTest, MovieStartAndStop)
{
    open();
    EXPECT_EQ(run(core, code::kEndMovieRec).code, code::kAccessDenied);
    // In still mode the camera refuses with reason 0; in movie mode it answers 3 and records.
    EXPECT_EQ(run(core, code::kStartMovieRecInCard).parameters, std::vector<std::uint32_t>{0});
    const Bytes movieMode{1};
    ASSERT_EQ(run(core, code::kSetDevicePropValue, {0xD1A6}, &movieMode).code, code::kOk);
    // Drops the event of the mode change, which would otherwise head the exact list compared after
    // the recording.
    polled(core);
    const sim::Reply start = run(core, code::kStartMovieRecInCard);
    ASSERT_EQ(start.code, code::kOk);
    EXPECT_EQ(start.parameters, std::vector<std::uint32_t>{3});
    // A still capture is refused while the movie records, and it must not add an event to the list
    // below.
    EXPECT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kDeviceBusy);
    ASSERT_EQ(run(core, code::kEndMovieRec).code, code::kOk);
    // The movie is announced before the end of the recording, which releases it on the host.
    EXPECT_EQ(polled(core), (std::vector<Event>{{0xC10A, {0}}, {0x4002, {0x70000003}}, {0xC108, {0, 0}}}));
    const sim::Reply movie = run(core, code::kGetObject, {0x70000003});
    ASSERT_EQ(movie.code, code::kOk);
    // An MP4 or QuickTime file opens with a four-byte box length, then the box type, hence the
    // offset of 4.
    EXPECT_EQ(std::string(movie.data.begin() + 4, movie.data.begin() + 8), "ftyp");
}

TEST_F(CameraCoreTest, ThumbnailIsSmallBaselineJpeg)
{
    open();
    const sim::Reply thumb = run(core, code::kGetThumb, {0x58000001});
    ASSERT_EQ(thumb.code, code::kOk);
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, colour = 0;
    // Reads only the JPEG header for the dimensions, without decoding the picture.
    ASSERT_EQ(tjDecompressHeader3(tj, thumb.data.data(), thumb.data.size(), &w, &h, &sub, &colour), 0);
    tjDestroy(tj);
    EXPECT_LE(w, 160);
    EXPECT_LE(h, 120);
    // Baseline: a SOF0 marker and no progressive SOF2.
    auto has = [&thumb](std::uint8_t marker) {
        // Writing the bound as i + 1 < size keeps it right for empty data, where size - 1 would
        // wrap round to a huge number. Within JPEG picture data a 0xFF byte is followed by 0x00 or
        // a restart marker, so coded pixels cannot be mistaken for a frame marker.
        for (std::size_t i = 0; i + 1 < thumb.data.size(); ++i)
            if (thumb.data[i] == 0xFF && thumb.data[i + 1] == marker)
                return true;
        return false;
    };
    EXPECT_TRUE(has(0xC0));
    EXPECT_FALSE(has(0xC2));
    EXPECT_EQ(run(core, code::kGetThumb, {0x12345678}).code, code::kInvalidObjectHandle);
}

TEST_F(CameraCoreTest, PartialReadsContinueAndStayInBounds)
{
    open();
    const Bytes whole = run(core, code::kGetObject, {0x58000001}).data;
    const sim::Reply a = run(core, code::kGetPartialObjectHighSpeed, {0x58000001, 1000, 0});
    // Names no new starting place: the camera goes on after the 1000 bytes already sent. The
    // length asked for is far beyond the rest, so the answer must stop at the object's end, and
    // both pieces joined give the whole file.
    const sim::Reply b = run(core, code::kGetPartialObjectHighSpeed, {0x58000001, 0x7FFFFFFF, 0});
    ASSERT_EQ(a.code, code::kOk);
    EXPECT_EQ(a.parameters, (std::vector<std::uint32_t>{1000, 1000, static_cast<std::uint32_t>(whole.size() - 1000)}));
    Bytes joined = a.data;
    joined.insert(joined.end(), b.data.begin(), b.data.end());
    EXPECT_EQ(joined, whole);
    // Here the caller gives the offset: offset 10 and length 5 return bytes 10 to 14. This read
    // does not depend on where the continued reads stopped.
    EXPECT_EQ(run(core, code::kGetPartialObject, {0x58000001, 10, 5}).data, Bytes(whole.begin() + 10, whole.begin() + 15));
    EXPECT_EQ(run(core, code::kGetPartialObject, {0x58000001, static_cast<std::uint32_t>(whole.size() + 1), 5}).code,
              code::kInvalidParameter);
    EXPECT_EQ(simtest::le(run(core, code::kGetObjectSize, {0x58000001}).data, 0, 4), whole.size());
}

TEST_F(CameraCoreTest, EventPollFitsTheHostBuffer)
{
    open();
    const Bytes f8{0x20, 0x03}, f56{0x30, 0x02};
    // The two apertures alternate, 800 for f/8 and 560 for f/5.6, so that each write changes the
    // value and raises one event.
    for (int i = 0; i < 600; ++i)
        run(core, code::kSetDevicePropValue, {0x5007}, i % 2 ? &f56 : &f8);
    const sim::Reply first = run(core, code::kGetEventEx);
    EXPECT_LE(first.data.size(), 4100u);
    const std::uint32_t n1 = simtest::le(first.data, 0, 2);
    const std::uint32_t n2 = simtest::le(run(core, code::kGetEventEx).data, 0, 2);
    // Something must be left for the second poll, which proves the first was cut to the buffer.
    // The sum of 600 then shows that no event was lost or repeated at the cut.
    EXPECT_GT(n2, 0u);
    EXPECT_EQ(n1 + n2, 600u);
}

TEST_F(CameraCoreTest, UncollectedEventsStayBounded)
{
    open();
    const Bytes f8{0x20, 0x03}, f56{0x30, 0x02};
    for (int i = 0; i < 5000; ++i)
        run(core, code::kSetDevicePropValue, {0x5007}, i % 2 ? &f56 : &f8);
    std::uint32_t polledTotal = 0;
    // n starts at 1 only to enter the loop. Each round adds the count of its poll, and the first
    // empty poll ends it.
    for (std::uint32_t n = 1; n != 0; polledTotal += n)
        n = simtest::le(run(core, code::kGetEventEx).data, 0, 2);
    // Of 5000 changes 4096 are kept and 904 dropped. The push queue has the same limit but its own
    // contents: it is still full after the polls have emptied the other.
    EXPECT_EQ(polledTotal, 4096u);
    EXPECT_EQ(pushedCodes(core).size(), 4096u);
}

TEST_F(CameraCoreTest, BusyAnswersForTheNextOperations)
{
    open();
    // The next two operations are answered busy whatever they are; the third, a repeat of the
    // first, is carried out.
    core.answerBusy(2);
    EXPECT_EQ(run(core, code::kGetStorageIDs).code, code::kDeviceBusy);
    EXPECT_EQ(run(core, code::kGetDevicePropValue, {0x5001}).code, code::kDeviceBusy);
    EXPECT_EQ(run(core, code::kGetStorageIDs).code, code::kOk);
}

TEST(SimulatorFaultOptions, Parse)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // Numbers may be decimal or hexadecimal: 4105 is 0x1009. An operation code must fit 16 bits,
    // so 0x10000 fails for stall, while the same number, 65536, is a valid count for drop. Zero
    // counts, missing numbers, trailing characters and unknown words are refused.
    for (const Case c : {Case{"drop:65536", true}, Case{"busy:3", true}, Case{"malformed:0x1009", true},
                         Case{"stall:4105", true}, Case{"drop:0", false}, Case{"stall:0x10000", false},
                         Case{"busy:", false}, Case{"busy:2x", false}, Case{"explode:1", false}, Case{"busy", false},
                         Case{"cancelbusy:1", true}, Case{"cancelcut:0", false}}) {
        sim::FaultOptions options;
        EXPECT_EQ(sim::parseFault(c.text, options), c.ok) << c.text;
    }
    sim::FaultOptions options;
    ASSERT_TRUE(sim::parseFault("malformed:0x1009", options));
    EXPECT_EQ(options.malformedOperation, 0x1009);
    using Loss = sim::FaultOptions::CancelLoss;
    // The three words set the same count and differ only in what is lost. A fresh options object
    // for each keeps one result from covering for the next.
    for (const auto& [text, loss] : {std::pair{"cancelbusy:2", Loss::None}, std::pair{"cancelgone:2", Loss::Information},
                                     std::pair{"cancelcut:2", Loss::Data}}) {
        sim::FaultOptions cancel;
        ASSERT_TRUE(sim::parseFault(text, cancel)) << text;
        EXPECT_EQ(cancel.cancelBusy, 2) << text;
        EXPECT_EQ(cancel.cancelLoss, loss) << text;
    }
}

} // namespace

// The Y 20 lists spot white balance: it takes each of its operations.
TEST_F(CameraCoreTest, SpotWhiteBalanceOperationsAreTaken)
{
    open();
    ASSERT_EQ(run(core, code::kStartSpotWb).code, code::kOk);
    EXPECT_EQ(run(core, code::kChangeSpotWbArea, {1200, 900}).code, code::kOk);
    EXPECT_EQ(run(core, code::kMeasureSpotWb).code, code::kOk);
    EXPECT_EQ(run(core, code::kEndSpotWbResultDisp).code, code::kOk);
    EXPECT_EQ(run(core, code::kEndSpotWb).code, code::kOk);
}

TEST_F(CameraCoreTest, LiveViewFramesFollowTheAFPointZoomTrackingAndScene)
{
    open();
    ASSERT_EQ(run(core, code::kStartLiveView).code, code::kOk);
    busyPolls();
    // Uses EXPECT because the lambda returns a value, and ASSERT can only leave a function that
    // returns nothing.
    const auto frame = [&] {
        const sim::Reply r = run(core, code::kGetLiveViewImageEx);
        EXPECT_EQ(r.code, code::kOk);
        return r.data;
    };
    // The fixed offsets below, up to byte 405, are read from a header of this size.
    ASSERT_EQ(core.liveViewHeaderSize(), 512u);
    ASSERT_EQ(run(core, code::kChangeAfArea, {1200, 900}).code, code::kOk);
    const std::vector<std::uint8_t> zoom1500 {0xDC, 0x05}; // 1500 wide
    ASSERT_EQ(run(core, code::kSetDevicePropValue, {0xD1BD}, &zoom1500).code, code::kInvalidDevicePropValue);
    const std::vector<std::uint8_t> zoom2048 {0x00, 0x08};
    ASSERT_EQ(run(core, code::kSetDevicePropValue, {0xD1BD}, &zoom2048).code, code::kOk);
    core.setLiveViewScene({.faces = 5, .recognition = 1, .selected = 2, .rotation = 1, .levelUnknown = true});
    Bytes h = frame();
    EXPECT_EQ(simtest::be(h, 52, 2), 1200u); // AF centre
    EXPECT_EQ(simtest::be(h, 54, 2), 900u);
    // The zoom area is 3:2, so a width of 2048 gives a height of 1365. Centred on 1200, 900 it
    // reaches 1024 to the side and 682 up, which leaves 176 and 218 to the edges, so the centre is
    // not moved.
    EXPECT_EQ(simtest::be(h, 20, 2), 2048u); // the zoom area's width, in the area's shape
    EXPECT_EQ(simtest::be(h, 22, 2), 1365u);
    EXPECT_EQ(simtest::be(h, 24, 2), 1200u); // around the AF point, kept inside the area
    EXPECT_EQ(simtest::be(h, 26, 2), 900u);
    EXPECT_EQ(h[43], 1);
    EXPECT_EQ(h[44], 5);
    EXPECT_EQ(h[45], 2);
    EXPECT_EQ(h[46], 0); // not tracking
    EXPECT_EQ(h[403], 1); // orientation
    EXPECT_EQ(simtest::be(h, 404, 2), 0xFFFFu); // no roll
    // Tracking starts at its point and ends; a point past the area is held inside it.
    ASSERT_EQ(run(core, code::kStartTracking, {70000, 100}).code, code::kOk);
    h = frame();
    EXPECT_EQ(h[46], 1);
    EXPECT_EQ(simtest::be(h, 52, 2), 5999u);
    EXPECT_EQ(simtest::be(h, 24, 2), 6000u - 1024u);
    EXPECT_EQ(simtest::be(h, 26, 2), 682u);
    ASSERT_EQ(run(core, code::kEndTracking).code, code::kOk);
    const std::vector<std::uint8_t> zoom0 {0, 0};
    ASSERT_EQ(run(core, code::kSetDevicePropValue, {0xD1BD}, &zoom0).code, code::kOk);
    core.setLiveViewScene({.faces = 120});
    h = frame();
    EXPECT_EQ(h[46], 0);
    EXPECT_EQ(simtest::be(h, 20, 2), 6000u); // not zoomed: the whole area
    EXPECT_EQ(h[44], 120); // the count as the camera claims it
}

// The size GetObjectSize announces for an object; 0 when the answer has no size.
std::uint64_t announcedSize(sim::CameraCore& core, std::uint32_t handle)
{
    const sim::Reply size = run(core, code::kGetObjectSize, {handle});
    std::uint64_t announced = 0;
    if (size.data.size() != 8)
        return 0;
    // Joins the eight little-endian bytes from the highest down: 00 00 50 00 and four zeros give
    // 0x500000, which is 5 MiB. The index is signed because the loop ends below zero.
    for (int i = 7; i >= 0; --i)
        announced = announced << 8 | size.data[std::size_t(i)];
    return announced;
}

// Fixture options: a movie of the size a test asks for, a time exposure on a
// time scale, and a card that already holds many pictures.
TEST_F(CameraCoreTest, MovieHoldsTheBytesAskedFor)
{
    constexpr std::uint64_t kBytes = 5u << 20;
    core.setMovieBytes(kBytes);
    open();
    const Bytes movieMode{1};
    ASSERT_EQ(run(core, code::kSetDevicePropValue, {0xD1A6}, &movieMode).code, code::kOk);
    ASSERT_EQ(run(core, code::kStartMovieRecInCard).code, code::kOk);
    ASSERT_EQ(run(core, code::kEndMovieRec).code, code::kOk);
    // The first recording on a new camera gets this handle, as the event in MovieStartAndStop
    // shows.
    const sim::Reply movie = run(core, code::kGetObject, {0x70000003});
    ASSERT_EQ(movie.code, code::kOk);
    ASSERT_EQ(movie.data.size(), kBytes);
    EXPECT_EQ(std::string(movie.data.begin() + 4, movie.data.begin() + 8), "ftyp");
    EXPECT_EQ(announcedSize(core, 0x70000003), kBytes);
}

// The resident memory of this process in bytes (0 when it cannot be read).
std::uint64_t residentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The line gives the value in kB. Parsing starts after the six characters of the label, skips
    // the blanks and stops at the unit; 1024 turns the value into bytes.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

// A movie far larger than the test may hold costs the camera no memory: its
// filler is made as the host reads it, each piece at its own place.
TEST_F(CameraCoreTest, ALargeMovieIsMadeAsItIsRead)
{
    constexpr std::uint64_t kBytes = 512ull << 20;
    constexpr std::uint64_t kPiece = 1u << 20;
    core.setMovieBytes(kBytes);
    open();
    const Bytes movieMode{1};
    ASSERT_EQ(run(core, code::kSetDevicePropValue, {0xD1A6}, &movieMode).code, code::kOk);
    const std::uint64_t before = residentBytes();
    ASSERT_GT(before, 0u);
    ASSERT_EQ(run(core, code::kStartMovieRecInCard).code, code::kOk);
    ASSERT_EQ(run(core, code::kEndMovieRec).code, code::kOk);
    // The allowance of 64 MiB leaves room for other allocations, yet is an eighth of the movie, so
    // holding the movie in memory would exceed it.
    EXPECT_LT(residentBytes(), before + (64u << 20)) << "the movie is not held";

    EXPECT_EQ(announcedSize(core, 0x70000003), kBytes);
    // The head is the movie's own; a piece deep in the filler is zeros; the
    // last piece stops at the end.
    const sim::Reply head = run(core, code::kGetPartialObject, {0x70000003, 0, 16});
    ASSERT_EQ(head.data.size(), 16u);
    EXPECT_EQ(std::string(head.data.begin() + 4, head.data.begin() + 8), "ftyp");
    const sim::Reply deep = run(core, code::kGetPartialObject, {0x70000003, std::uint32_t(kBytes / 2), std::uint32_t(kPiece)});
    ASSERT_EQ(deep.data.size(), kPiece);
    EXPECT_TRUE(std::all_of(deep.data.begin(), deep.data.end(), [](std::uint8_t b) { return b == 0; }));
    // Asks for 1 MiB from 100 bytes before the end: a read that starts inside the object is
    // shortened, not refused.
    const sim::Reply tail = run(core, code::kGetPartialObject, {0x70000003, std::uint32_t(kBytes - 100), std::uint32_t(kPiece)});
    ASSERT_EQ(tail.code, code::kOk);
    EXPECT_EQ(tail.data.size(), 100u);
}

TEST_F(CameraCoreTest, TimeExposureLastsItsLengthOnTheTimeScale)
{
    // The longest timed exposure, 30 s, at 1/30 of real time: the camera is busy for about a second.
    core.setExposureTimeScale(1.0 / 30);
    open();
    const Bytes manual{1, 0};
    ASSERT_EQ(run(core, code::kSetDevicePropValue, {0x500E}, &manual).code, code::kOk);
    // The numerator stands in the upper 16 bits and the denominator in the lower: 30/1 is
    // 0x001E0001, sent as the bytes 01 00 1E 00.
    const std::uint32_t thirtySeconds = 30u << 16 | 1u;
    const Bytes speed{std::uint8_t(thirtySeconds), std::uint8_t(thirtySeconds >> 8), std::uint8_t(thirtySeconds >> 16),
                      std::uint8_t(thirtySeconds >> 24)};
    ASSERT_EQ(run(core, code::kSetDevicePropValue, {0xD100}, &speed).code, code::kOk);
    polled(core);
    // Taken before the capture is sent, so the measured time cannot come out shorter than the
    // exposure itself.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kOk);
    EXPECT_EQ(run(core, code::kDeviceReady).code, code::kDeviceBusy);
    // Unlike in busyPolls(), time must pass here, so the loop sleeps between polls. The 20 second
    // limit ends the wait if the camera stays busy, and the upper bound below then fails.
    while (run(core, code::kDeviceReady).code == code::kDeviceBusy &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_GE(took, std::chrono::milliseconds(1000));
    EXPECT_LT(took, std::chrono::seconds(20));
    EXPECT_EQ(run(core, code::kDeviceReady).code, code::kOk);
}

TEST_F(CameraCoreTest, CardFilledWithTenThousandPictures)
{
    open();
    const std::size_t before = run(core, code::kGetObjectHandles, {0xFFFFFFFF, 0, 0}).data.size();
    core.fillCard(10000);
    const sim::Reply listing = run(core, code::kGetObjectHandles, {0xFFFFFFFF, 0, 0});
    ASSERT_EQ(listing.code, code::kOk);
    ASSERT_GE(listing.data.size(), 4u);
    // The top byte is widened before its shift, because as a plain int a value of 0x80 or more
    // would not fit after moving up 24 bits.
    const std::uint32_t count = std::uint32_t(listing.data[0] | listing.data[1] << 8 | listing.data[2] << 16 |
                                              std::uint32_t(listing.data[3]) << 24);
    // Each handle takes four bytes, so the listing grows by 40000 bytes. The next line checks that
    // the count in front agrees with that length.
    EXPECT_EQ(listing.data.size(), before + 4u * 10000u);
    EXPECT_EQ(listing.data.size(), 4u + 4u * count);
    const std::size_t last = listing.data.size() - 4;
    const std::uint32_t handle = std::uint32_t(listing.data[last] | listing.data[last + 1] << 8 |
                                               listing.data[last + 2] << 16 | std::uint32_t(listing.data[last + 3]) << 24);
    // Looks up the last handle listed, to show that the listing names an object the camera can
    // describe.
    EXPECT_EQ(run(core, code::kGetObjectInfo, {handle}).code, code::kOk);
}
