// The camera body beyond single operations: properties of every type and form,
// the settings that tie properties together, capture series, bulb, movie,
// card slots, data sets, the live-view rate and the faults the camera plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>
#include <string_view>
#include <thread>

#include "SimTestSupport.h"
#include "simulator/core/FaultOptions.h"
#include "simulator/core/PtpCodes.h"

namespace {

using simtest::Event;
using simtest::polled;
using simtest::run;
namespace code = sim::code;
using Bytes = std::vector<std::uint8_t>;

class CameraBody : public ::testing::Test {
protected:
    explicit CameraBody(sim::CameraModel model = simtest::y20()) : core(std::move(model))
    {
        EXPECT_EQ(run(core, code::kOpenSession, {1}).code, code::kOk);
    }
    std::uint16_t set(std::uint32_t prop, Bytes value)
    {
        return run(core, prop > 0xFFFF ? code::kSetDevicePropValueEx : code::kSetDevicePropValue, {prop}, &value).code;
    }
    Bytes value(std::uint32_t prop)
    {
        return run(core, prop > 0xFFFF ? code::kGetDevicePropValueEx : code::kGetDevicePropValue, {prop}).data;
    }
    bool settable(std::uint32_t prop)
    {
        const sim::Reply d = run(core, prop > 0xFFFF ? code::kGetDevicePropDescEx : code::kGetDevicePropDesc, {prop});
        return d.data.at(prop > 0xFFFF ? 6 : 4) != 0;
    }
    // Polls the camera until it is ready; the number of busy answers.
    int waitReady()
    {
        int n = 0;
        while (run(core, code::kDeviceReady).code == code::kDeviceBusy && n < 100)
            ++n;
        return n;
    }
    static std::size_t count(const std::vector<Event>& events, std::uint16_t eventCode)
    {
        return static_cast<std::size_t>(
            std::count_if(events.begin(), events.end(), [eventCode](const Event& e) { return e.code == eventCode; }));
    }
    sim::CameraCore core;
};

TEST_F(CameraBody, PropertiesOfEveryTypeAndFormReadBackWhatWasSet)
{
    struct Case {
        const char* what;
        std::uint32_t prop;
        Bytes good, bad;
        std::uint16_t badAnswer;
    };
    const Case cases[] = {
        {"UINT8 range", 0x5004, {5}, {14}, code::kInvalidDevicePropValue},
        {"UINT16 enumeration", 0x5005, {0x10, 0x80}, {3, 0}, code::kInvalidDevicePropValue},
        {"INT16 enumeration", 0x5010, {0xCB, 0xFA}, {1, 0}, code::kInvalidDevicePropValue},  // -1.333 EV
        {"UINT32 enumeration", 0xD0B4, {14, 0, 0, 0}, {1, 0, 0, 0}, code::kInvalidDevicePropValue},          // ISO codes "1600", "Lo1.0"
        {"INT8 range", 0xD109, {0xF6}, {0xE0}, code::kInvalidDevicePropValue},                 // -10 fits, -32 not
        {"string enumeration", 0x5003, {10, '6', 0, '1', 0, '9', 0, '2', 0, 'x', 0, '4', 0, '1', 0, '2', 0, '8', 0, 0, 0},
         {4, 'a', 0, 'b', 0, 'c', 0, 0, 0}, code::kInvalidDevicePropValue},
        {"free string", 0xD021, {3, 'W', 0, 'B', 0, 0, 0}, {}, code::kInvalidDevicePropFormat},
        {"UINT8 array", 0xD1FD, {2, 0, 0, 0, 7, 9}, {1}, code::kInvalidDevicePropFormat},
        {"extended UINT8 enumeration", 0x1D011, {2}, {3}, code::kInvalidDevicePropValue},
        {"read-only", 0x5001, {50}, {}, code::kAccessDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes before = value(c.prop);
        if (c.badAnswer == code::kAccessDenied) {
            EXPECT_EQ(set(c.prop, c.good), code::kAccessDenied);
            EXPECT_EQ(value(c.prop), before);
            continue;
        }
        EXPECT_EQ(set(c.prop, c.bad), c.badAnswer);
        EXPECT_EQ(value(c.prop), before);
        ASSERT_EQ(set(c.prop, c.good), code::kOk);
        EXPECT_EQ(value(c.prop), c.good);
        const std::vector<Event> events = polled(core);
        EXPECT_NE(std::find(events.begin(), events.end(), Event{0x4006, {c.prop}}), events.end());
    }
}

TEST_F(CameraBody, ExposureModeDecidesWhichOfShutterAndApertureMaySet)
{
    struct Mode {
        std::uint16_t program;
        bool shutter, aperture;
    };
    // Manual, program, aperture priority, shutter priority.
    for (const Mode m : {Mode{2, false, false}, Mode{3, false, true}, Mode{4, true, false}, Mode{1, true, true}}) {
        SCOPED_TRACE(m.program);
        ASSERT_EQ(set(0x500E, {static_cast<std::uint8_t>(m.program), 0}), code::kOk);
        EXPECT_EQ(settable(0xD100), m.shutter);
        EXPECT_EQ(settable(0x500D), m.shutter);
        EXPECT_EQ(settable(0x5007), m.aperture);
        EXPECT_EQ(set(0x5007, {0x20, 0x03}), m.aperture ? code::kOk : code::kAccessDenied);
        EXPECT_EQ(set(0xD100, {0xFA, 0, 1, 0}), m.shutter ? code::kOk : code::kAccessDenied);
    }
    // The host learns of the change through the property events.
    const std::vector<Event> events = polled(core);
    EXPECT_NE(std::find(events.begin(), events.end(), Event{0x4006, {0x5007}}), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), Event{0x4006, {0xD100}}), events.end());
}

// The flicker-reduction speed is 1/n.n in tenths of its denominator: at the
// factory's 1/125 it reads 1250 ("1/125.0", not a packed fraction that the
// module shows as "1/6563.6"), a new speed of 1/n starts it at n, and Bulb
// gives it the bulb code. It is there only while the high-speed flicker
// reduction is on.
TEST_F(CameraBody, TheFineFlickerSpeedFollowsTheShutterSpeed)
{
    for (const std::string& file : simtest::modelFiles()) {
        sim::CameraCore camera(simtest::model(file));
        ASSERT_EQ(run(camera, code::kOpenSession, {1}).code, code::kOk);
        Bytes on {1};
        if (run(camera, code::kSetDevicePropValueEx, {0x1D031}, &on).code != code::kOk)
            continue;
        const sim::Reply fine = run(camera, code::kGetDevicePropValueEx, {0x1D03D});
        ASSERT_EQ(fine.code, code::kOk) << file;
        const std::uint64_t shutter = simtest::le(run(camera, code::kGetDevicePropValue, {0xD100}).data, 0, 4);
        ASSERT_EQ(shutter >> 16, 1u) << file;
        EXPECT_EQ(simtest::le(fine.data, 0, 4), 10 * (shutter & 0xFFFF)) << file;
    }
    ASSERT_EQ(set(0x1D031, {1}), code::kOk);
    ASSERT_EQ(set(0x500E, {1, 0}), code::kOk);
    polled(core);
    ASSERT_EQ(set(0xD100, {0xFA, 0, 1, 0}), code::kOk); // 1/250
    EXPECT_EQ(simtest::le(value(0x1D03D), 0, 4), 2500u);
    const std::vector<Event> events = polled(core);
    EXPECT_NE(std::find(events.begin(), events.end(), Event{0x4006, {0x1D03D}}), events.end());
    ASSERT_EQ(set(0xD100, {1, 0, 2, 0}), code::kOk); // 2 s has no fine speed
    EXPECT_EQ(simtest::le(value(0x1D03D), 0, 4), 2500u);
    ASSERT_EQ(set(0xD100, {0xFF, 0xFF, 0xFF, 0xFF}), code::kOk);
    EXPECT_EQ(simtest::le(value(0x1D03D), 0, 4), 0xFFFFFFFFu);
}

// With the high-speed flicker reduction off (as every model leaves the
// factory) the camera has no fine speed and tells 0 ("1/0.0" to the host),
// so a host steps the ordinary shutter speed; the speed it follows comes
// back when the reduction is switched on.
TEST_F(CameraBody, WithoutFlickerReductionTheFineSpeedIsNone)
{
    for (const std::string& file : simtest::modelFiles()) {
        sim::CameraCore camera(simtest::model(file));
        ASSERT_EQ(run(camera, code::kOpenSession, {1}).code, code::kOk);
        const sim::Reply fine = run(camera, code::kGetDevicePropValueEx, {0x1D03D});
        if (fine.code == code::kOk) {
            EXPECT_EQ(simtest::le(fine.data, 0, 4), 0u) << file;
        }
    }
    ASSERT_EQ(set(0x1D031, {1}), code::kOk);
    EXPECT_EQ(simtest::le(value(0x1D03D), 0, 4), 1250u);
    // The movie side asks its own switch.
    ASSERT_EQ(set(0xD1A6, {1}), code::kOk);
    EXPECT_EQ(simtest::le(value(0x1D03D), 0, 4), 0u);
}

// The ISO the camera shoots at is never below the ISO set, automatic ISO on
// or off: the factory's 400 reads 400, and a new setting moves it along.
TEST_F(CameraBody, TheWorkingIsoFollowsTheIsoSet)
{
    auto working = [this] { return simtest::le(value(0xD0B5), 0, 4); };
    EXPECT_EQ(simtest::le(value(0xD0B4), 0, 4), 6u); // the code of 400
    EXPECT_EQ(working(), 400u);
    polled(core);
    ASSERT_EQ(set(0xD0B4, {10, 0, 0, 0}), code::kOk); // 800
    EXPECT_EQ(working(), 800u);
    const std::vector<Event> events = polled(core);
    EXPECT_NE(std::find(events.begin(), events.end(), Event{0x4006, {0xD0B5}}), events.end());
    ASSERT_EQ(set(0xD0B4, {46, 0, 0, 0}), code::kOk); // 64, the lowest
    EXPECT_EQ(working(), 64u);
}

TEST_F(CameraBody, BulbOpensOnCaptureAndTakesThePictureWhenEnded)
{
    ASSERT_EQ(set(0xD100, {0xFF, 0xFF, 0xFF, 0xFF}), code::kOk);
    polled(core);
    ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 1}).code, code::kOk);
    EXPECT_TRUE(polled(core).empty()) << "nothing is taken while the shutter is open";
    EXPECT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 1}).code, code::kDeviceBusy);
    // The readiness poll says the release is still under way, not ready.
    EXPECT_EQ(run(core, code::kDeviceReady).code, code::kReleaseInProgress);
    ASSERT_EQ(run(core, code::kTerminateCapture, {0, 0}).code, code::kOk);
    std::vector<Event> events = polled(core);
    EXPECT_EQ(count(events, 0xC101), 2u); // JPEG and RAW in camera memory
    EXPECT_EQ(count(events, 0xC102), 0u) << "completed only when ready again";
    EXPECT_GT(waitReady(), 0);
    events = polled(core);
    EXPECT_EQ(count(events, 0xC102), 1u); // recorded for the host
    EXPECT_EQ(count(events, 0x400D), 0u);
}

TEST_F(CameraBody, ATimeExposureKeepsTheCameraBusyForItsLength)
{
    ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kOk);
    const int quick = waitReady(); // 1/125 s
    ASSERT_EQ(set(0xD100, {0x01, 0, 0x04, 0}), code::kOk); // 4 s
    ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kOk);
    EXPECT_EQ(waitReady(), quick + 40);
}

TEST_F(CameraBody, SeriesAnnounceEveryShotAndCompleteOnce)
{
    // A burst of three, on the card.
    ASSERT_EQ(set(0xD10B, {0}), code::kOk);
    ASSERT_EQ(set(0x5013, {2, 0}), code::kOk);
    ASSERT_EQ(set(0x5018, {3, 0}), code::kOk);
    polled(core);
    ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kOk);
    std::vector<Event> events = polled(core);
    EXPECT_EQ(count(events, 0x4002), 6u);
    EXPECT_EQ(count(events, 0x400D), 0u) << "the burst completes when the camera is ready again";
    waitReady();
    EXPECT_EQ(count(polled(core), 0x400D), 1u);

    // Pixel shift: four shots and a status that is up while the series runs.
    // The camera ends the series by itself: the host only fetches events
    // (it polls no readiness during a series) and still sees its end.
    ASSERT_EQ(set(0x5013, {1, 0}), code::kOk);
    ASSERT_EQ(set(0x1D04E, {4, 0}), code::kOk);
    ASSERT_EQ(set(0x1D045, {1, 0}), code::kOk);
    polled(core);
    ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kOk);
    EXPECT_EQ(value(0x1D051), Bytes{1});
    EXPECT_EQ(run(core, code::kDeviceReady).code, code::kDeviceBusy);
    EXPECT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kDeviceBusy) << "one series at a time";
    events = polled(core);
    EXPECT_EQ(count(events, 0x4002), 8u);
    for (int poll = 0; poll < 100 && count(events, 0x400D) == 0; ++poll)
        for (const Event& e : polled(core))
            events.push_back(e);
    EXPECT_EQ(count(events, 0x400D), 1u);
    EXPECT_EQ(value(0x1D051), Bytes{0});
    EXPECT_EQ(run(core, code::kDeviceReady).code, code::kOk);
    // The number of shots is the count itself: eight shots, each a JPEG and its RAW.
    ASSERT_EQ(set(0x1D04E, {8, 0}), code::kOk);
    polled(core);
    ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kOk);
    EXPECT_EQ(value(0x1D051), Bytes{1});
    events = polled(core);
    for (int poll = 0; poll < 100 && count(events, 0x400D) == 0; ++poll)
        for (const Event& e : polled(core))
            events.push_back(e);
    EXPECT_EQ(count(events, 0x4002), 16u);
    EXPECT_EQ(value(0x1D051), Bytes{0});
    EXPECT_EQ(run(core, code::kDeviceReady).code, code::kOk);
    ASSERT_EQ(set(0x1D04E, {16, 0}), code::kOk);
    EXPECT_EQ(set(0x1D04E, {0, 0}), code::kInvalidDevicePropValue) << "only the counts the camera lists";

    // Focus shift through the open capture: as many shots as the camera's
    // focus-shift settings say, the special shooting mode at 2 meanwhile, and
    // the end reported unasked: the mode back to 0, then both completions.
    ASSERT_EQ(set(0x1D045, {0, 0}), code::kOk);
    const sim::Reply info = run(core, code::kGetOpenCaptureInfo, {2});
    ASSERT_EQ(info.data.size(), 12u);
    EXPECT_EQ(simtest::le(info.data, 2, 2), 2u);
    const std::uint32_t shots = simtest::le(info.data, 4, 4);
    EXPECT_EQ(shots, 3u);
    EXPECT_EQ(simtest::le(run(core, code::kGetOpenCaptureInfo, {1}).data, 4, 4), 0u) << "no settings for other kinds";
    polled(core);
    ASSERT_EQ(run(core, code::kInitiateOpenCaptureV, {2}).code, code::kOk);
    EXPECT_EQ(value(0x1D002), Bytes{2});
    EXPECT_EQ(run(core, code::kInitiateOpenCaptureV, {2}).code, code::kDeviceBusy);
    events = polled(core);
    EXPECT_EQ(count(events, 0x4002), 2 * shots);
    for (int poll = 0; poll < 100 && count(events, 0x400D) == 0; ++poll)
        for (const Event& e : polled(core))
            events.push_back(e);
    EXPECT_EQ(value(0x1D002), Bytes{0});
    EXPECT_EQ(count(events, 0xC10F), 1u);
    EXPECT_EQ(count(events, 0x400D), 1u);

    // Ended by the host: the series stops at once and still completes.
    ASSERT_EQ(run(core, code::kInitiateOpenCaptureV, {2}).code, code::kOk);
    polled(core);
    ASSERT_EQ(run(core, code::kTerminateOpenCaptureV, {}).code, code::kOk);
    EXPECT_EQ(value(0x1D002), Bytes{0});
    events = polled(core);
    EXPECT_EQ(count(events, 0xC10F), 1u);
    EXPECT_EQ(count(events, 0x400D), 1u);
    EXPECT_EQ(run(core, code::kDeviceReady).code, code::kOk);
}

TEST_F(CameraBody, ImageQualityDecidesWhichFilesOneReleaseMakes)
{
    struct Quality {
        std::uint8_t value;
        std::vector<std::uint32_t> handles;
    };
    // JPEG Fine alone, RAW alone, RAW + JPEG Fine; numbers 3, 4 and 5 (the card holds 1 and 2).
    // Bit 26 marks only the two files of a pair.
    const Quality cases[] = {{4, {0x2B000003}}, {7, {0x0B000004}}, {12, {0x2F000005, 0x0F000005}}};
    for (const Quality& q : cases) {
        SCOPED_TRACE(int{q.value});
        ASSERT_EQ(set(0x5004, {q.value}), code::kOk);
        polled(core);
        ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kOk);
        std::vector<std::uint32_t> added;
        for (const Event& e : polled(core))
            if (e.code == 0xC101)
                added.push_back(e.params.at(0));
        EXPECT_EQ(added, q.handles);
        for (std::uint32_t h : q.handles)
            EXPECT_EQ(run(core, code::kGetObjectInfo, {h}).code, code::kOk);
        waitReady();
    }
}

TEST(CameraWithoutClock, StillDatesItsPictures)
{
    // A model file may leave out properties the camera's own bookkeeping reads.
    sim::CameraModel model = simtest::y20();
    std::erase_if(model.properties, [](const sim::PropertyModel& p) { return p.code == 0x5011 || p.code == 0x5004; });
    sim::CameraCore core(std::move(model));
    ASSERT_EQ(run(core, code::kOpenSession, {1}).code, code::kOk);
    ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kOk);
    EXPECT_EQ(run(core, code::kGetObjectInfo, {0x2F000003}).code, code::kOk);
    EXPECT_EQ(run(core, code::kGetObjectInfo, {0x0F000003}).code, code::kOk);
}

TEST_F(CameraBody, LiveViewHeaderFollowsTheSettingsAndTheMovie)
{
    ASSERT_EQ(set(0xD1A6, {1}), code::kOk); // movie mode
    ASSERT_EQ(set(0xD08D, {8}), code::kOk); // AF point: bottom right of the 3 x 3 grid
    ASSERT_EQ(run(core, code::kStartLiveView).code, code::kOk);
    waitReady();
    const std::size_t tail = 384; // the movie and level fields of the 512-byte layout
    sim::Reply frame = run(core, code::kGetLiveViewImageEx);
    ASSERT_EQ(frame.code, code::kOk);
    EXPECT_EQ(frame.data[tail + 8], 0) << "not recording";
    // The AF frame's centre (after its size, in the 512-byte layout) follows the AF point.
    EXPECT_EQ(simtest::be(frame.data, 52, 2), 6000u * 5 / 6);
    EXPECT_EQ(simtest::be(frame.data, 54, 2), 4000u * 5 / 6);
    // The level words carry the camera's pitch and yaw.
    EXPECT_EQ(simtest::be(frame.data, tail + 24, 2), simtest::le(value(0xD07D), 0, 4));
    EXPECT_EQ(simtest::be(frame.data, tail + 28, 2), simtest::le(value(0xD07E), 0, 4));
    EXPECT_NE(simtest::be(frame.data, tail + 24, 2), 0u);
    const std::uint32_t remaining = simtest::be(frame.data, tail, 4);
    EXPECT_GT(remaining, 0u);
    ASSERT_EQ(run(core, code::kStartMovieRecInCard).parameters, std::vector<std::uint32_t>{3});
    frame = run(core, code::kGetLiveViewImageEx);
    EXPECT_EQ(frame.data[tail + 8], 1) << "recording";
    EXPECT_EQ(set(0xD1A6, {0}), code::kDeviceBusy) << "no switch to stills while recording";
    EXPECT_EQ(simtest::be(frame.data, tail, 4), remaining);
}

TEST_F(CameraBody, DataSetsReadBackWhatWasWrittenPerKey)
{
    const sim::Reply fresh = run(core, 0x90CC, {3, 0, 0});
    ASSERT_EQ(fresh.code, code::kOk);
    ASSERT_EQ(fresh.data.size(), 614u);
    EXPECT_NE(run(core, 0x90CC, {4, 0, 0}).data, fresh.data) << "each profile has its own content";
    const Bytes profile(600, 0x5A);
    ASSERT_EQ(run(core, 0x90CD, {3, 0, 0}, &profile).code, code::kOk);
    EXPECT_EQ(run(core, 0x90CC, {3, 0, 0}).data, profile);
    const Bytes tooBig(615, 1);
    EXPECT_EQ(run(core, 0x90CD, {3, 0, 0}, &tooBig).code, code::kInvalidParameter);
    EXPECT_EQ(run(core, 0x90CE, {3, 0}).code, code::kOk); // deleting the custom profile
    EXPECT_EQ(run(core, 0x90CC, {3, 0, 0}).data, fresh.data);

    // Skin tone balance: brightness and hue written per mode, read back as
    // the record of that mode (a count of one, then its entry).
    EXPECT_EQ(run(core, 0x9454, {2, 0, 0}).data, (Bytes {1, 0, 0, 0, 2, 0, 0, 0}));
    const Bytes tone {0xFE, 3}; // brightness -2, hue 3
    ASSERT_EQ(run(core, 0x9453, {1, 0}, &tone).code, code::kOk);
    EXPECT_EQ(run(core, 0x9454, {1, 0, 0}).data, (Bytes {1, 0, 0, 0, 1, 0, 0xFE, 3}));
    EXPECT_EQ(run(core, 0x9454, {1, 1, 0}).data, (Bytes {1, 0, 0, 0, 1, 0, 0, 0})) << "live view keeps its own";
    EXPECT_EQ(run(core, 0x9415, {1, 2}).data.size(), 32u);
}

class TwoSlotCamera : public CameraBody {
protected:
    static sim::CameraModel smallCards()
    {
        sim::CameraModel m = simtest::model("Q700.json");
        m.storages[0].capacity = 4000000; // room for about two shots
        m.storage = m.storages[0];
        return m;
    }
    TwoSlotCamera() : CameraBody(smallCards()) {}
    std::uint64_t freeBytes(std::uint32_t storage)
    {
        const sim::Reply info = run(core, code::kGetStorageInfo, {storage});
        EXPECT_EQ(info.code, code::kOk);
        return simtest::le(info.data, 14, 4) | simtest::le(info.data, 18, 4) << 32;
    }
};

TEST_F(TwoSlotCamera, FreeSpaceShrinksAndAFullCardRefusesTheShot)
{
    EXPECT_EQ(simtest::le(run(core, code::kGetStorageIDs).data, 0, 4), 2u);
    ASSERT_EQ(set(0xD10B, {0}), code::kOk);
    ASSERT_EQ(set(0xD148, {2}), code::kOk); // slot 2 as a backup: no overflow
    std::uint64_t left = freeBytes(0x00010001);
    int taken = 0;
    std::uint16_t answer = code::kOk;
    while (answer == code::kOk && taken < 10) {
        answer = run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code;
        waitReady();
        if (answer == code::kOk) {
            ++taken;
            const std::uint64_t now = freeBytes(0x00010001);
            EXPECT_LT(now, left);
            left = now;
        }
    }
    EXPECT_GE(taken, 1);
    EXPECT_EQ(answer, code::kStoreFull);
    EXPECT_EQ(freeBytes(0x00010001), left) << "a refused shot takes nothing";

    // Set to overflow, the camera goes on in the second slot and says so.
    ASSERT_EQ(set(0xD148, {1}), code::kOk);
    polled(core);
    const std::uint64_t second = freeBytes(0x00020001);
    EXPECT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kOk);
    EXPECT_LT(freeBytes(0x00020001), second);
    EXPECT_EQ(value(0xD1F2), Bytes{2});
    const std::vector<Event> events = polled(core);
    EXPECT_NE(std::find(events.begin(), events.end(), Event{0x4006, {0xD1F2}}), events.end());
}

TEST_F(CameraBody, FaultsThatTheCameraPlays)
{
    sim::FaultOptions faults;
    ASSERT_TRUE(sim::parseFault("propbusy:2", faults));
    ASSERT_TRUE(sim::parseFault("flood:50", faults));
    ASSERT_TRUE(sim::parseFault("lvdrop:3", faults));
    for (const char* bad : {"propbusy:0", "flood:5000", "lvdrop:x"})
        EXPECT_FALSE(sim::parseFault(bad, faults)) << bad;
    core.injectFaults(faults);

    EXPECT_EQ(set(0x5007, {0x20, 0x03}), code::kDeviceBusy);
    EXPECT_EQ(set(0x5007, {0x20, 0x03}), code::kDeviceBusy);
    EXPECT_EQ(set(0x5007, {0x20, 0x03}), code::kOk);

    // A flood fills each poll up to the host's buffer and keeps the rest for later.
    const sim::Reply poll = run(core, code::kGetEventEx);
    EXPECT_LE(poll.data.size(), 4100u);
    EXPECT_GE(simtest::le(poll.data, 0, 2), 50u);

    ASSERT_EQ(run(core, code::kStartLiveView).code, code::kOk);
    waitReady();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(run(core, code::kGetLiveViewImageEx).disconnect);
    EXPECT_TRUE(run(core, code::kGetLiveViewImageEx).disconnect);
    EXPECT_FALSE(run(core, code::kGetLiveViewImageEx).disconnect) << "once";
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TEST_F(CameraBody, LiveViewKeepsItsRateWithinAQuarterCore)
{
    for (const int fps : {60, 120}) {
        SCOPED_TRACE(fps);
        core.setLiveViewRate(fps);
        ASSERT_EQ(run(core, code::kStartLiveView).code, code::kOk);
        waitReady();
        std::set<std::size_t> seen;
        double busy = 0;
        const auto start = std::chrono::steady_clock::now();
        const auto length = std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() - start < length) {
            const double before = cpuSeconds();
            const sim::Reply frame = run(core, code::kGetLiveViewImageEx);
            busy += cpuSeconds() - before;
            ASSERT_EQ(frame.code, code::kOk);
            ASSERT_EQ(simtest::be(frame.data, 28, 2), 1024u);
            const std::string_view picture(reinterpret_cast<const char*>(frame.data.data()) + 512, frame.data.size() - 512);
            seen.insert(std::hash<std::string_view>{}(picture));
            std::this_thread::sleep_for(std::chrono::microseconds(1000000 / (2 * fps)));
        }
        const double expected = fps * 0.5;
        EXPECT_GE(static_cast<double>(seen.size()), std::min(expected, 30.0) * 0.5);
        EXPECT_LT(busy, 0.25 * 0.5) << "the camera's share of one core while serving frames";
        ASSERT_EQ(run(core, code::kEndLiveView).code, code::kOk);
    }
}

} // namespace

namespace {

// While bracketing is on, the bracketing count is the frames of the burst
// still to come, the next one included: three before the first frame of a
// three-frame burst, one before its last, three again after it.
TEST_F(CameraBody, TheBracketingCountFollowsTheFramesOfTheBurst)
{
    ASSERT_EQ(set(0xD0C2, {4}), code::kOk); // three frames, both sides
    ASSERT_EQ(set(0xD0C0, {1}), code::kOk);
    EXPECT_EQ(value(0xD0C3), Bytes {3});
    std::vector<std::uint8_t> seen;
    for (int frame = 0; frame < 4; ++frame) {
        polled(core);
        ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kOk);
        waitReady();
        const std::vector<Event> events = polled(core);
        EXPECT_NE(std::find(events.begin(), events.end(), Event{0x4006, {0xD0C3}}), events.end()) << frame;
        seen.push_back(value(0xD0C3).at(0));
    }
    EXPECT_EQ(seen, (std::vector<std::uint8_t> {2, 1, 3, 2}));
    // Five frames set: the count starts again at five.
    ASSERT_EQ(set(0xD0C2, {5}), code::kOk);
    EXPECT_EQ(value(0xD0C3), Bytes {5});
    // Bracketing off: the count is left alone.
    ASSERT_EQ(set(0xD0C0, {0}), code::kOk);
    ASSERT_EQ(run(core, code::kInitCaptureMedia, {0xFFFFFFFF, 0}).code, code::kOk);
    waitReady();
    EXPECT_EQ(value(0xD0C3), Bytes {5});
}

// The Y 20's lens zooms by motor: it takes the drive's start and stop; a body
// whose model lists no such drive refuses it.
TEST_F(CameraBody, ThePowerZoomLensTakesTheDrive)
{
    for (std::uint32_t drive : {1u, 0u})
        EXPECT_EQ(run(core, code::kPowerZoomDrive, {drive, 1, 5}).code, code::kOk) << drive;
    sim::CameraCore other(simtest::model("Y5.json"));
    ASSERT_EQ(run(other, code::kOpenSession, {1}).code, code::kOk);
    EXPECT_EQ(run(other, code::kPowerZoomDrive, {1, 1, 5}).code, code::kOperationNotSupported);
}

} // namespace
