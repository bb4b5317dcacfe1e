// Movie and live-view autofocus: camera lists taken whole, the exposure
// mode's part in low-light AF, ranges whose steps are camera codes, and
// the value camera lists report after a write the camera refused and at
// the refresh that follows it.
#include <gtest/gtest.h>

#include "CHvCapEnumeration.h"
#include "HvClassRows.h"
#include "HvClassTable.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

class AutoFocus : public vendortest::WorldTest {
protected:
    // The siblings stand at 0 before any capability is made, and the tests later move these same
    // objects with change() to play the camera's other settings.
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                            kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
    }
};

TEST_F(AutoFocus, LowLightFollowsTheExposureMode)
{
    auto& camera = world.facade.properties["DeviceLowLightAF"];
    // The list is deliberately unsorted so that value and position differ. The camera's 9 is not
    // in it, the value falls back to 0, and 0 sits at index 1; a sorted copy would have put it at
    // index 0.
    camera.enumValues = {2, 0, 1};
    camera.value = 9;
    auto* c = make(kHvClassCHvCapLowLightAF);
    auto* list = dynamic_cast<CHvCapEnumeration*>(c);
    EXPECT_EQ(list->GetValue(), 0u) << "a value the list lacks";
    EXPECT_EQ(list->currentIndex(), 1u) << "the camera's order is kept";
    world.sibling(kHvTROVCapability_ExposureMode).change(5);
    EXPECT_EQ(setIndex(c, 0), hv::kOpFailed);
    // The change to mode 5 may have left events of its own; clearing them makes the comparison
    // below cover the change to mode 3 alone.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_ExposureMode).change(3);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_LowLightAF}}));
    EXPECT_EQ(setIndex(c, 0), hv::kOpDone);
    // Index 0 is the camera's first entry, so the code that arrives is 2 and not 0.
    EXPECT_EQ(camera.value, 2);

    // The speed's moment ignores the exposure mode.
    world.facade.properties["DeviceMovieAfSpeedWhenToApply"].enumValues = {0, 1};
    auto* when = make(kHvClassCHvCapMovieAfSpeedWhenToApply);
    // Mode 5 is the one that refused the low-light write above, which makes the accepted write
    // below proof that this capability does not depend on it.
    world.sibling(kHvTROVCapability_ExposureMode).change(5);
    EXPECT_EQ(setIndex(when, 1), hv::kOpDone);
}

TEST_F(AutoFocus, RangeStepsAreCameraCodes)
{
    auto* speed = make(kHvClassCHvCapMovieAfSpeed);
    auto* tracking = make(kHvClassCHvCapMovieAfTrackingSensitivity);
    // Each range is checked at both ends. For the speed the code is the index minus 5 (0 gives -5,
    // 10 gives 5), for the tracking sensitivity the index plus 1 (0 gives 1, 6 gives 7).
    struct Case {
        IHvCapability* capability;
        const char* property;
        uint32_t index;
        int32_t code;
    } cases[] = {{speed, "DeviceMovieAfSpeed", 0, -5},
                 {speed, "DeviceMovieAfSpeed", 10, 5},
                 {tracking, "DeviceMovieAfTrackingSensitivity", 0, 1},
                 {tracking, "DeviceMovieAfTrackingSensitivity", 6, 7}};
    for (const Case& each : cases) {
        EXPECT_EQ(setIndex(each.capability, each.index), hv::kOpDone) << each.property << each.index;
        EXPECT_EQ(world.facade.properties[each.property].value, each.code) << each.property << each.index;
    }
    // Codes -5 to 5 make eleven entries, so 11 is the first index past the end.
    EXPECT_EQ(setIndex(speed, 11), hv::kOpFailed);

    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    // The vectors are compared in order, so this also fixes that the speed, made first, reports
    // before the tracking sensitivity.
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_MovieAfSpeed},
                                                     {4, kHvTROVCapability_MovieAfTrackingSensitivity}}));
    // Index 1 lies well inside the tracking range of 0 to 6, so the refusal comes from the
    // recording status and not from a range check.
    EXPECT_EQ(setIndex(tracking, 1), hv::kOpFailed);
}

// A write the camera refuses leaves the value the client and the watchers
// read at the entry the camera still holds; a write it takes moves it.
TEST_F(AutoFocus, CameraListsKeepTheirValueWhenTheCameraRefusesAWrite)
{
    vendortest::useModelEntries({{kHvTROVCapability_RecordTimeCodes, 0x0E},
                                 {kHvTROVCapability_CountUpMethod, 0x0E},
                                 {kHvTROVCapability_DropFrame, 0x0E}});
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
        const char* write;
    } cases[] = {
        {kHvClassCHvCapLowLightAF, "DeviceLowLightAF", "SetLowLightAF"},
        {kHvClassCHvCapMovieAfSpeedWhenToApply, "DeviceMovieAfSpeedWhenToApply", "SetMovieAfSpeedWhenToApply"},
        {kHvClassCHvCapRecordTimeCodes, "DeviceRecordTimeCodes", "SetRecordTimeCodes"},
        {kHvClassCHvCapCountUpMethod, "DeviceCountUpMethod", "SetCountUpMethod"},
        {kHvClassCHvCapDropFrame, "DeviceDropFrame", "SetDropFrame"},
    };
    // Every case starts with the camera on 1 and tries to write 0. If the value moved before the
    // camera answered, the read after the refusal would give 0 instead of 1.
    for (const auto& each : cases) {
        auto& camera = world.facade.properties[each.property];
        camera.enumValues = {0, 1};
        camera.value = 1;
        auto* c = make(each.row);
        ASSERT_NE(c, nullptr) << each.property;
        // Failures are keyed by the name of the facade's setter, so the reads still work while the
        // write is refused. Clearing the map lets the very same write through afterwards.
        world.facade.failures[each.write] = hv::kErrDeviceLost;
        EXPECT_EQ(setIndex(c, 0), hv::kOpFailed) << each.property;
        EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 1u) << each.property;
        world.facade.failures.clear();
        EXPECT_EQ(setIndex(c, 0), hv::kOpDone) << each.property;
        EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 0u) << each.property;
    }
}

// A write the camera refused leaves the code sent as the camera value, so
// the refresh that reads the camera's own code back is a change of value:
// the watchers hear of it and the client gets event 6.
TEST_F(AutoFocus, ARefreshAfterARefusedWriteIsANewCameraValue)
{
    for (uint32_t id : {kHvTROVCapability_LiveViewSelector, kHvTROVCapability_LiveViewStatus,
                        kHvTROVCapability_EnableBracketing, kHvTROVCapability_CompressionLevel,
                        kHvTROVCapability_LensInfo}) {
        world.sibling(id, 0);
    }
    world.sibling(kHvTROVCapability_HDMIOutputDataDepth, 1);
    vendortest::useModelEntries({{kHvTROVCapability_ShakeDamping, 0x0E}});
    // Each class's camera property is named after the class.
    for (const HvCapabilityIdentity* row :
         {&kHvClassCHvCapLowLightAF, &kHvClassCHvCapMovieAfSpeedWhenToApply, &kHvClassCHvCapHDRSaveIndividualImages,
          &kHvClassCHvCapMovieVignetteControl, &kHvClassCHvCapDiffractionCompensation,
          &kHvClassCHvCapMovieDiffractionCompensation, &kHvClassCHvCapMovieAutoDistortion,
          &kHvClassCHvCapShakeDamping, &kHvClassCHvCapMovieShakeDamping, &kHvClassCHvCapApplyLiveViewSetting,
          &kHvClassCHvCapMovieLogSetting, &kHvClassCHvCapHDMIOutputDataDepth}) {
        // substr(6) cuts the six letters "CHvCap": CHvCapLowLightAF becomes LowLightAF, which
        // gives the property DeviceLowLightAF and the setter SetLowLightAF. A row whose property
        // breaks this naming cannot join the list above.
        const std::string setting = std::string(hvFindClass(row->classId)->name).substr(6);
        SCOPED_TRACE(setting);
        auto& camera = world.facade.properties["Device" + setting];
        camera.enumValues = {0, 1, 2};
        // The camera holds 1 and the refused write sends 2, so the refresh finds 1 where 2 was
        // last sent. Writing index 1 instead would leave no difference to report.
        camera.value = 1;
        auto* c = make(*row);
        ASSERT_NE(c, nullptr);
        world.facade.failures["Set" + setting] = hv::kErrDeviceLost;
        EXPECT_EQ(setIndex(c, 2), hv::kOpFailed);
        world.facade.failures.clear();
        {
            // The watcher lives in its own block so that it is gone before releaseAll lets go of
            // the capability it watches. It is created after the refused write, so its count
            // covers the refresh alone.
            vendortest::CountingObserver watcher(c);
            world.sink.events.clear();
            // The 0 passed here is neither the camera's 1 nor the refused 2; the call stands for a
            // camera report that makes the capability read its property again.
            EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0));
            EXPECT_EQ(watcher.calls, 1);
            EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, row->capabilityId}}));
        }
        world.releaseAll();
    }
}

} // namespace
