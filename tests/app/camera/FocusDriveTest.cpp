/*
 * Runs the touch, focus and zoom commands against a camera double that turns each write and read
 * into a line of text, then compares the whole list, so a missing, extra or misplaced call fails
 * the test. The double can refuse chosen setting numbers, which shows the steps that go on after a
 * refusal and what the returned result says about it. One case hands a touch over as a road item
 * with no camera, to see that its callbacks still run.
 */
#include "app/camera/CameraWriter.h"
#include "app/camera/FocusDrive.h"
#include "app/camera/RoadItem.h"

#include "app/model/SettingNumbers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace solvane;
using namespace solvane::camera;
using solvane::liveview::HvPoint;
using solvane::liveview::TouchPlan;
using solvane::liveview::TouchPoint;
namespace setting = solvane::bridge::setting;

namespace {

// A camera that logs each call and refuses the settings it is told to.
struct LoggingCamera final : CameraWriter {
    std::vector<std::string> calls;
    // Setting numbers the double answers with false. A refused call is logged before it is
    // answered, so it still appears in the expected lists.
    std::set<std::int32_t> refused;
    bool trackingSettable = true;
    // Handed back for whatever number getUnsignedIntCapability is asked; the log line is what
    // tells which setting was read.
    std::int32_t contrastAF = 0;

    bool ok(std::int32_t n) const { return !refused.count(n); }
    void log(const std::string& s) { calls.push_back(s); }
    bool setPointCapability(std::int32_t n, std::int32_t x, std::int32_t y) override
    {
        log("point " + std::to_string(n) + " " + std::to_string(x) + "," + std::to_string(y));
        return ok(n);
    }
    // Leaves no line in the log, so the expected lists do not show whether a touch asked this
    // before choosing its point.
    bool checkSetAFTrackingPointCapability(std::int32_t) const override { return trackingSettable; }
    bool setAFTrackingPointCapability(std::int32_t n, std::int32_t x, std::int32_t y, std::uint32_t mode) override
    {
        log("track " + std::to_string(n) + " " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(mode));
        return ok(n);
    }
    bool setOperation(std::int32_t n) override
    {
        log("op " + std::to_string(n));
        return ok(n);
    }
    bool setUnsignedIntCapability(std::int32_t n, std::uint32_t v) override
    {
        log("set " + std::to_string(n) + " " + std::to_string(v));
        return ok(n);
    }
    std::int32_t getUnsignedIntCapability(std::int32_t n) override
    {
        log("get " + std::to_string(n));
        return contrastAF;
    }
    bool setRangeCapability(std::int32_t n, double v) override
    {
        // The cast drops any fraction: 160.9 would be logged as 160, so the expected lists can
        // only tell whole steps apart.
        log("range " + std::to_string(n) + " " + std::to_string(int(v)));
        return ok(n);
    }
    bridge::HvTROVRange getRangeCapability(std::int32_t n) override
    {
        log("read " + std::to_string(n));
        // Six different values, so a result filled from the wrong place shows up. ButtonsAndDrives
        // expects 4 in ulSteps.
        return {1, 2, 3, 4, 5, 6};
    }
    bool setSetPowerZoomDrive(std::uint32_t c, std::uint32_t d, std::uint32_t s) override
    {
        log("zoom " + std::to_string(c) + "," + std::to_string(d) + "," + std::to_string(s));
        // This call carries no setting number, so a refusal is looked up under PowerZoomDrive.
        return ok(setting::PowerZoomDrive);
    }
    // The writer's other calls: no focus command makes them.
    bool setBoolCapability(std::int32_t n, bool) override { return other(n); }
    bool setEnumCapability(std::int32_t n, std::int32_t) override { return other(n); }
    std::int32_t getBoolCapability(std::int32_t n) override { return other(n); }
    std::int32_t getEnumCapability(std::int32_t n, std::vector<std::string>*) override { return other(n); }
    bool setSkinToneBalanceDataSet(const bridge::HVSkinToneBalanceDataSet&) override { return other(0); }
    bridge::HVSkinToneBalanceDataSet getSkinToneBalanceDataSet(std::uint32_t) override
    {
        other(0);
        return {};
    }
    bool setStringStepCapability(std::int32_t n, double, std::uint32_t) override { return other(n); }
    bridge::HvTROVStringStep getStringStepCapability(std::int32_t n) override
    {
        other(n);
        return {};
    }
    bool SetSavePath(const std::string&, const std::string&, bool) override { return other(0); }
    void disConnectDevice() override { other(0); }
    void readOperations() override { other(0); }
    // The false becomes 0 in the getters that return an integer. The added line is what matters:
    // it breaks the exact comparison of the calls.
    bool other(std::int32_t n)
    {
        log("other " + std::to_string(n));
        return false;
    }
};

std::string n(std::int32_t number) { return std::to_string(number); }

// Sets the three fields that vary between the touch cases and leaves the rest of the plan at its
// defaults. The spot white balance case needs other fields and fills its own plan.
TouchPlan plan(TouchPoint point, bool af, bool releaseRoad)
{
    TouchPlan p;
    p.point = point;
    p.startAF = af;
    p.releaseRoad = releaseRoad;
    return p;
}

} // namespace

// The pauses after a touch start once its point is written, before AF is
// asked; with no camera to write to they start all the same.
TEST(FocusDrive, ATouchTellsWhenItsPointIsWritten)
{
    LoggingCamera cam;
    // The callback writes to the camera's own log, so its moment can be checked against the calls:
    // after the point, before ContrastAF is set.
    sendTouch(cam, plan(TouchPoint::afPoint, true, true), {1200, 900}, [&] { cam.log("written"); });
    EXPECT_EQ(cam.calls, (std::vector<std::string> {"point " + n(setting::ContrastAFArea) + " 1200,900", "written",
                             "set " + n(setting::ContrastAF) + " 0", "get " + n(setting::ContrastAF)}));
    int written = 0, answers = 0;
    // Starts as true so that the final false can only come from done being called with an empty
    // result.
    bool answered = true;
    FocusDrive touch;
    touch.kind = FocusDrive::Kind::touch;
    touch.plan = plan(TouchPoint::afPoint, true, true);
    touch.pointWritten = [&] { ++written; };
    touch.done = [&](std::optional<FocusDriven> driven) {
        ++answers;
        answered = driven.has_value();
    };
    RoadItem item {std::move(touch)};
    // What runNamed returns may hold a further step to call. The counts are read after both, so
    // done must run exactly once over the two together.
    if (auto back = runNamed(item, nullptr))
        back();
    EXPECT_EQ(written, 1);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answered);
}

TEST(FocusDrive, TouchSendsThePointThenAFAndReleasesWhateverTheCameraAnswered)
{
    const HvPoint at {1200, 900};
    {
        LoggingCamera cam;
        cam.contrastAF = 1;
        // The point goes out with mode 1. The 1 read back from ContrastAF afterwards is what lands
        // in sent.af.
        const TouchSent sent = sendTouch(cam, plan(TouchPoint::trackingPoint, true, true), at);
        EXPECT_EQ(cam.calls, (std::vector<std::string> {"track " + n(setting::TrackingAFArea) + " 1200,900 1",
                                 "set " + n(setting::ContrastAF) + " 0", "get " + n(setting::ContrastAF)}));
        EXPECT_TRUE(sent.releaseDue);
        EXPECT_EQ(sent.af->contrastAF, 1);
    }
    {
        // A camera that cannot set the tracking point gets the AF point.
        LoggingCamera cam;
        // With the setting unavailable, trackingPoint turns into a plain point write to
        // ContrastAFArea; trackingPointUnasked, below, stays a tracking write under the same
        // answer.
        cam.trackingSettable = false;
        sendTouch(cam, plan(TouchPoint::trackingPoint, false, false), at);
        EXPECT_EQ(cam.calls, (std::vector<std::string> {"point " + n(setting::ContrastAFArea) + " 1200,900"}));
        // Unasked, the tracking point goes to the camera whatever it allows.
        cam.calls.clear();
        sendTouch(cam, plan(TouchPoint::trackingPointUnasked, false, false), at);
        EXPECT_EQ(cam.calls, (std::vector<std::string> {"track " + n(setting::TrackingAFArea) + " 1200,900 1"}));
    }
    {
        // A refused point: AF starts all the same and the release follows.
        LoggingCamera cam;
        cam.refused = {setting::ContrastAFArea};
        const TouchSent sent = sendTouch(cam, plan(TouchPoint::afPoint, true, true), at);
        EXPECT_FALSE(sent.pointAccepted);
        // Point, set and get: the same three calls as for an accepted point.
        EXPECT_EQ(cam.calls.size(), 3u);
        EXPECT_TRUE(sent.af);
        EXPECT_TRUE(sent.releaseDue);
    }
    {
        // A refused AF start: the release still follows.
        LoggingCamera cam;
        cam.refused = {setting::ContrastAF};
        const TouchSent sent = sendTouch(cam, plan(TouchPoint::afPoint, true, true), at);
        // pointAccepted speaks for the point alone; the refused ContrastAF does not turn it false.
        EXPECT_TRUE(sent.pointAccepted);
        EXPECT_TRUE(sent.releaseDue);
    }
    {
        // A plan off the release road never releases.
        LoggingCamera cam;
        // AF is started here too, so releaseDue follows the plan's releaseRoad and not the AF
        // start.
        EXPECT_FALSE(sendTouch(cam, plan(TouchPoint::afPoint, true, false), at).releaseDue);
    }
}

TEST(FocusDrive, SpotWhiteBalanceEndsTheShownResultMovesTheAreaAndMeasures)
{
    LoggingCamera cam;
    // startAF is left alone, and the expected list holds no ContrastAF call: the measuring
    // operation takes that place.
    TouchPlan p;
    p.endSpotResult = true;
    p.point = TouchPoint::spotWhiteBalance;
    p.startSpotMeasure = true;
    sendTouch(cam, p, {10, 20});
    EXPECT_EQ(cam.calls, (std::vector<std::string> {"op " + n(setting::SpotWBResultDispEnd),
                             "point " + n(setting::SpotWBChangeArea) + " 10,20", "op " + n(setting::SpotWBMeasure)}));
}

TEST(FocusDrive, ButtonsAndDrives)
{
    LoggingCamera cam;
    cam.refused = {setting::MFDriveStep}; // a refused step still drives and reads back
    // Three calls in a fixed order: the step size 160 is written, the drive is set to 1, and the
    // step range is read back as the result.
    const auto range = driveFocus(cam, 160, 1);
    EXPECT_EQ(range.ulSteps, 4);
    // Tracking is ended by a write to the same setting a touch uses, with point 0,0 and mode 0 in
    // place of mode 1.
    EXPECT_TRUE(endTracking(cam));
    // A negative answer has to come through startAF unchanged.
    cam.contrastAF = -1;
    EXPECT_EQ(startAF(cam).contrastAF, -1);
    const PowerZoomSent zoom = sendPowerZoom(cam, {1, 2, 7});
    EXPECT_TRUE(zoom.accepted);
    // One list covers all four commands, so it also shows that none of them makes a call beyond
    // its own. The zoom is followed by a read of FocalLength.
    EXPECT_EQ(cam.calls, (std::vector<std::string> {"range " + n(setting::MFDriveStep) + " 160",
                             "set " + n(setting::MFDrive) + " 1", "read " + n(setting::MFDriveStep),
                             "track " + n(setting::TrackingAFArea) + " 0,0 0", "set " + n(setting::ContrastAF) + " 0",
                             "get " + n(setting::ContrastAF), "zoom 1,2,7", "read " + n(setting::FocalLength)}));
}
