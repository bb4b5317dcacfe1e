// Movie white-balance presets: a selection that stays in the module and
// moves both gains, the gains' halves of one camera property, the
// protections' read-only states and the reset's withdrawal.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;

// With this data type the number itself travels in the pointer argument; nothing is pointed to.
// For the preset selection it is a zero-based index, for a protection the state to write.
int32_t setValue(IHvCapability* c, uint32_t value)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{value}), nullptr);
}

// QueryInterface() hands out a counted reference, so the value is copied out first and the face
// released before returning.
double currentOf(IHvCapability* c)
{
    void* face = nullptr;
    EXPECT_EQ(c->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    const double value = static_cast<IHvTransFloat*>(face)->GetValue();
    static_cast<IHvTransFloat*>(face)->Release();
    return value;
}

// All four siblings exist at 0 before a test makes its capability; tests then move one of them at
// a time, or erase one to see the start fail.
class MovieWBPresets : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                            kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
    }
    // The selection and both gains, created before any of them starts.
    void makePresets()
    {
        // All three exist before the first is initialized, and the loop stops at the first that
        // fails to start.
        number = world.create(kHvClassCHvCapMovieWBPresetNumber.classId);
        red = world.create(kHvClassCHvCapMovieWBGainRed.classId);
        blue = world.create(kHvClassCHvCapMovieWBGainBlue.classId);
        for (IHvCapability* c : {number, red, blue}) {
            ASSERT_TRUE(world.initialize(c));
        }
    }

    IHvCapability* number = nullptr;
    IHvCapability* red = nullptr;
    IHvCapability* blue = nullptr;
};

TEST_F(MovieWBPresets, SelectionMovesBothGains)
{
    // One property carries both gains, red in the upper half and blue in the lower, in units of
    // 1/2048: 3072 / 2048 = 1.5 and 4096 / 2048 = 2.0.
    auto& gains = world.facade.properties["DeviceMovieWBGains"];
    gains.value = static_cast<int32_t>((3072u << 16) | 4096u);
    makePresets();
    // Reads made while starting are dropped, so that the loop below judges only the calls the
    // selection causes.
    world.facade.calls.clear();
    world.sink.events.clear();
    ASSERT_EQ(setValue(number, 2), hv::kOpDone) << "index 2, preset 3";
    EXPECT_EQ(world.facade.gainPresets.back(), 3u);
    for (const std::string& call : world.facade.calls) {
        EXPECT_EQ(call, "GetMovieWBGains") << "the selection itself never reaches the camera";
    }
    EXPECT_DOUBLE_EQ(currentOf(red), 1.5);
    EXPECT_DOUBLE_EQ(currentOf(blue), 2.0);
    // Searched for rather than compared as a whole list, since the selection may tell other events
    // as well and their order is left open.
    EXPECT_NE(std::find(world.sink.events.begin(), world.sink.events.end(),
                        Event{6, kHvTROVCapability_MovieWBGainRed}),
              world.sink.events.end());

    // The red half is signed.
    gains.value = static_cast<int32_t>(0xF800u << 16);
    // 0xF000 as a signed sixteen-bit number is -4096, and -4096 / 2048 = -2.0. The value's 0xF800
    // is -2048, which gives -1.0.
    gains.minimum = static_cast<int32_t>(0xF000u << 16);
    gains.maximum = static_cast<int32_t>((0x3FFCu << 16) | 0x3FFCu);
    tagHvTROVRange range{};
    ASSERT_EQ(red->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_DOUBLE_EQ(range.lfLower, -2.0);
    EXPECT_DOUBLE_EQ(currentOf(red), -1.0);
    EXPECT_EQ(setValue(red, 0), hv::kOpFailed) << "the gains are read only";
}

TEST_F(MovieWBPresets, ReportedGainIsToldEvenWhenUnchanged)
{
    // The camera holds what it reports.
    world.facade.properties["DeviceMovieWBGains"].value = static_cast<int32_t>((7u << 16) | 1024u);
    makePresets();
    // Attached after the start, so notifications sent while initializing are not counted.
    vendortest::CountingObserver counter(blue);
    void* face = nullptr;
    ASSERT_EQ(blue->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransFloat*>(face);
    // The whole packed property is reported, and blue takes its lower half: 1024 / 2048 = 0.5. The
    // 7 in the red half has no effect on it. Both reports carry the same number, yet each one
    // notifies, hence the count of 2.
    EXPECT_TRUE(value->SetDeviceValue((7u << 16) | 1024u));
    EXPECT_DOUBLE_EQ(value->GetValue(), 0.5);
    EXPECT_TRUE(value->SetDeviceValue((7u << 16) | 1024u));
    EXPECT_EQ(counter.calls, 2);
    value->Release();
}

TEST_F(MovieWBPresets, SelectionAndProtectionReadOnlyStates)
{
    makePresets();
    auto* protect = make(kHvClassCHvCapMovieWBPresetProtect2);
    EXPECT_EQ(setValue(protect, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceMovieWBPresetProtect2"].value, 1);

    // A recording blocks the set of the protection and of the selection alike, but leaves the get
    // working. Once it ends, the selection can be set again.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(setValue(protect, 0), hv::kOpFailed);
    EXPECT_EQ(errorKind(protect), hv::kErrNotSupported);
    EXPECT_EQ(setValue(number, 1), hv::kOpFailed);
    // 9 is neither state of a protection, so the 1 must come from the get and proves that the
    // refused 0 was not stored.
    uint32_t v = 9;
    EXPECT_EQ(protect->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone) << "get still works";
    EXPECT_EQ(v, 1u);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0);
    EXPECT_EQ(setValue(number, 1), hv::kOpDone);

    // An exposure mode above M.
    world.sibling(kHvTROVCapability_ExposureMode).change(5);
    EXPECT_EQ(setValue(protect, 0), hv::kOpFailed);

    // A protection whose first read fails does not start.
    world.facade.failures["GetMovieWBPresetProtect4"] = hv::kErrDeviceGone;
    auto* four = world.create(kHvClassCHvCapMovieWBPresetProtect4.classId);
    // The failure of the first read is passed on as it is: the error kind is the one the camera
    // call was told to give.
    EXPECT_FALSE(world.initialize(four));
    EXPECT_EQ(errorKind(four), hv::kErrDeviceGone);
}

TEST_F(MovieWBPresets, ResetIsWithdrawnDuringSpotMeasurement)
{
    auto* reset = make(kHvClassCHvCapMovieResetWBMode);
    EXPECT_EQ(reset->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr), hv::kOpDone);
    // Starting the reset sends the command with the value 1.
    EXPECT_EQ(world.facade.lastCommands["SetMovieResetWBMode"].lValue, 1);
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    tagHvTROVCapInfo info{};
    ASSERT_TRUE(reset->GetInfo(&info));
    // While withdrawn the reset loses its start bit and has visibility bit 0x20 set, and a start
    // that is tried anyway is refused.
    EXPECT_EQ(info.ulOperations & hv::kOpStart, 0u);
    EXPECT_NE(info.ulVisibility & 0x20, 0u);
    EXPECT_EQ(reset->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(reset), hv::kErrNotSupported);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    EXPECT_TRUE(world.sink.events.empty()) << "the mirror does not decide it";
    // The status going back to 0 is told once, as event 267.
    world.sibling(kHvTROVCapability_SpotWBMode).change(0);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_MovieResetWBMode}}));
}

TEST_F(MovieWBPresets, ResetNeedsTheMirrorStatus)
{
    // SetUp() registered the sibling, so it is taken out again before the reset is created and
    // looks for it.
    world.siblings.erase(kHvTROVCapability_MirrorUpStatus);
    auto* reset = world.create(kHvClassCHvCapMovieResetWBMode.classId);
    EXPECT_FALSE(world.initialize(reset));
    EXPECT_EQ(errorKind(reset), hv::kErrUnexpected);
}

} // namespace
