// The flicker-reduction shutter speed: the camera's value as a text, step
// requests that leave the text to the camera, the shutter-speed range and
// the rules that decide when it may be moved.
#include <gtest/gtest.h>

#include <string>

#include "../../common/LogCapture.h"
#include "FlickerShutterSpeed.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// Packs a speed with the numerator in the high 16 bits and the denominator in the low 16. 1/250
// becomes 0x100FA, or 65786. A denominator above 65535 would spill into the numerator.
constexpr uint32_t fraction(uint32_t numerator, uint32_t denominator)
{
    return numerator << 16 | denominator;
}

class FlickerShutterSpeed : public vendortest::WorldTest {
protected:
    static void SetUpTestSuite() { vendortest::loadNameTable(); }
    // Builds the state in which the speed may be moved: mode 3, 1/250 s and bracketing off. Tests
    // change siblings from here, so a lost right to set can be traced to the change just made.
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_LiveViewStatus, kHvTROVCapability_LiveViewSelector,
                 kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_RetractableLensWarningStatus,
                 kHvTROVCapability_MovieShutterSpeed, kHvTROVCapability_BracketingVary,
                 kHvTROVCapability_BracketingFactor, kHvTROVCapability_EnableBracketing, kHvTROVCapability_LensInfo,
                 kHvTROVCapability_UserMode1, kHvTROVCapability_UserMode2, kHvTROVCapability_UserMode3,
                 kHvTROVCapability_EffectMode, kHvTROVCapability_SceneMode}) {
            world.sibling(id, 0);
        }
        world.sibling(0x8543, 1);
        world.sibling(0x8544, 1);
        world.sibling(kHvTROVCapability_ExposureMode, 3);
        world.sibling(kHvTROVCapability_ShutterSpeed, fraction(1, 250));
        speed.value = 79015;
        speed.defaultValue = 79015;
    }
    // Checks with EXPECT because the fatal ASSERT forms only work in functions that return void.
    // After a failed get the caller receives the zeroed record.
    tagHvTROVStringSteps get(IHvCapability* c)
    {
        tagHvTROVStringSteps record {};
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataStringSteps, &record, nullptr), hv::kOpDone);
        return record;
    }
    // Asks GetInfo anew each time, so the present verdict of the rules shows in the set bit
    // without trying a write.
    bool settable(IHvCapability* c)
    {
        tagHvTROVCapInfo info {};
        EXPECT_TRUE(c->GetInfo(&info));
        return (info.ulOperations & hv::kOpSet) != 0;
    }
    // Bound when the fixture is built, after the base class has made the world. Writing to it
    // changes what the camera answers on the next read.
    vendortest::Property& speed = world.facade.properties["DeviceProp_1D03D"];
};

TEST_F(FlickerShutterSpeed, CameraValuesReadAsTexts)
{
    auto* c = make(kHvClassCHvCapFlickerReductionShutterSpeed);
    ASSERT_NE(c, nullptr);
    tagHvTROVCapInfo info {};
    ASSERT_TRUE(c->GetInfo(&info));
    EXPECT_EQ(info.ulType, 16u);
    EXPECT_STREQ(info.szDescription, "Flicker Reduction Shutter Speed");
    auto record = get(c);
    // The camera counts in tenths of the denominator: 79015 is 7901 and a remainder of 5, hence
    // 1/7901.5.
    EXPECT_STREQ(record.szCurrent, "1/7901.5");
    // The step value is the most steps one request may ask for: the steps test has 3 accepted and
    // 11 refused.
    EXPECT_EQ(record.ulStepValue, 10u);
    void* p = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransInteger, &p), hv::kHvOk);
    auto* face = static_cast<IHvTransInteger*>(p);
    EXPECT_EQ(face->GetDefaultValue(), 79015u);
    // 555 and 777 are codes with texts of their own and are not divided by ten. 12345 takes the
    // ordinary way and gives 1/1234.5.
    for (auto [value, text] : {std::pair {555, "Bulb"}, std::pair {777, "Time"}, std::pair {12345, "1/1234.5"}}) {
        speed.value = value;
        EXPECT_STREQ(get(c).szCurrent, text);
        EXPECT_EQ(face->GetValue(), static_cast<uint32_t>(value));
    }
    // A camera that cannot tell: "1/0.0", and no failure.
    world.facade.failures["GetProp_1D03D"] = hv::kErrNotSupported;
    // The read before this one gave 12345, so the text shows that a failed read sets the value to
    // 0 and does not keep the last one.
    EXPECT_STREQ(get(c).szCurrent, "1/0.0");
    EXPECT_EQ(face->GetValue(), 0u);
    face->Release();
}

TEST_F(FlickerShutterSpeed, StepsGoToTheCameraAndTheTextFollowsIt)
{
    auto* c = make(kHvClassCHvCapFlickerReductionShutterSpeed);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(settable(c)) << "M, 1/250 s, no bracketing";
    tagHvTROVStringSteps request {};
    // The first set value is the number of steps and the second the direction. The command carries
    // them the other way round, direction first.
    request.ulSetValue1 = 3;
    request.ulSetValue2 = 1;
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataStringSteps, &request, nullptr), hv::kOpDone);
    const DevCommand& sent = world.facade.lastCommands["SetFlickerReductionShutterSpeed"];
    EXPECT_EQ(sent.dwParam1, 1u) << "direction";
    EXPECT_EQ(sent.dwParam2, 3u) << "steps";

    // Clearing the calls shows that a request of 11 steps is turned down before the camera is
    // asked.
    world.facade.calls.clear();
    request.ulSetValue1 = 11;
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataStringSteps, &request, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), 162);
    EXPECT_TRUE(world.facade.calls.empty());

    // The camera's new value comes with the next read: event 6 for a refresh.
    speed.value = 80000;
    void* p = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransInteger, &p), hv::kHvOk);
    world.sink.events.clear();
    // The 0 passed in does not become the speed. It only prompts a refresh, and the text
    // afterwards is made from the camera's 80000.
    EXPECT_TRUE(static_cast<IHvTransInteger*>(p)->SetValue(0));
    static_cast<IHvTransInteger*>(p)->Release();
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, 0x8545}}));
    EXPECT_STREQ(get(c).szCurrent, "1/8000.0");
}

TEST_F(FlickerShutterSpeed, ShutterSpeedRange)
{
    using C = CHvCapFlickerReductionShutterSpeed;
    // Both ends belong to the range: 1/8000 and 1/30 pass, while 1/8001 and 1/25 fall just
    // outside.
    EXPECT_FALSE(C::outOfRange(fraction(1, 8000)));
    EXPECT_FALSE(C::outOfRange(fraction(1, 30)));
    EXPECT_TRUE(C::outOfRange(fraction(1, 8001)));
    EXPECT_TRUE(C::outOfRange(fraction(1, 25)));
    EXPECT_TRUE(C::outOfRange(fraction(1, 0))) << "no denominator";
    // These are whole-number codes, not packed fractions. Split like one, 555 would be 0/555 and
    // -999 would be 65535/64537, so they have to count as out of range.
    for (int32_t notAFraction : {0, -1, 555, 666, 777, 999, -999}) {
        EXPECT_TRUE(C::outOfRange(static_cast<uint32_t>(notAFraction))) << notAFraction;
    }
    // A fraction is traced by its numerator and denominator.
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    // Called only for its trace, so the result is dropped. The numerator must appear as dbUpper
    // and the denominator as dbLower.
    C::outOfRange(fraction(1, 250));
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " IsOutOfRangeShutterSpeed dbUpper = 1,dbLower = 250"));
}

TEST_F(FlickerShutterSpeed, ExposureModeBracketingAndLensDecide)
{
    auto* c = make(kHvClassCHvCapFlickerReductionShutterSpeed);
    ASSERT_NE(c, nullptr);
    auto& siblings = world.siblings;
    siblings[kHvTROVCapability_ExposureMode]->change(1);
    EXPECT_FALSE(settable(c)) << "aperture priority";

    siblings[kHvTROVCapability_ExposureMode]->change(3);
    EXPECT_TRUE(settable(c));
    // Bracketing vary is still 0 from SetUp. With bracketing on, factor 1 holds the speed and
    // factor 2 frees it, so switching bracketing on does not decide alone.
    siblings[kHvTROVCapability_EnableBracketing]->change(1);
    siblings[kHvTROVCapability_BracketingFactor]->change(1);
    EXPECT_FALSE(settable(c)) << "bracketing vary 0, factor 1";
    world.sink.events.clear();
    siblings[kHvTROVCapability_BracketingFactor]->change(2);
    EXPECT_TRUE(settable(c));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, 0x8545}}));
    // The rule uses the same range as outOfRange, so 1/25 s takes the right to set away although
    // mode and bracketing allow it.
    siblings[kHvTROVCapability_ShutterSpeed]->change(fraction(1, 25));
    EXPECT_FALSE(settable(c)) << "slower than 1/30 s";

    // Shutter priority: a lens without data holds it.
    siblings[kHvTROVCapability_ShutterSpeed]->change(fraction(1, 250));
    siblings[kHvTROVCapability_ExposureMode]->change(2);
    EXPECT_TRUE(settable(c));
    // Writing the property tells nobody. The LensInfo change on the next line makes the capability
    // look at the lens again, and status 0x30000 then holds the speed.
    world.facade.properties["DeviceLensStatus"].value = 0x30000;
    siblings[kHvTROVCapability_LensInfo]->change(1);
    EXPECT_FALSE(settable(c));

    // Still flicker reduction off holds it too.
    world.facade.properties["DeviceLensStatus"].value = 0x10000;
    siblings[kHvTROVCapability_LensInfo]->change(2);
    EXPECT_TRUE(settable(c));
    // By now the mode, speed and lens all allow a move, so this sibling alone takes the right
    // away.
    siblings[0x8543]->change(0);
    EXPECT_FALSE(settable(c));
}

// The retractable-lens warning is held as a boolean: one that refuses that
// interface fails the start.
TEST_F(FlickerShutterSpeed, ALensWarningWithoutItsBooleanFailsTheStart)
{
    // Set before create, since the faces of the siblings are fetched during initialize. The value
    // of the sibling plays no part; only its refusal does.
    world.sibling(kHvTROVCapability_RetractableLensWarningStatus).refusesValueFaces = true;
    auto* c = world.create(kHvClassCHvCapFlickerReductionShutterSpeed.classId);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrUnexpected);
}

} // namespace
