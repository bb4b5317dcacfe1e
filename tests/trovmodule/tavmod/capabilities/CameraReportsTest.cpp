// Numbers the camera only reports, and the camera type from the model bit.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::errorKind;
using vendortest::FakeSource;

// The start value 0xDEAD shows up in the caller's comparison if a command reports success without
// writing a result. A failed command is reported here but does not end the test.
uint32_t getUnsigned(IHvCapability* c, uint32_t command = hv::kCmdGet)
{
    uint32_t v = 0xDEAD;
    EXPECT_EQ(c->Operation(command, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    return v;
}

TEST(CameraReports, RemainingBurstIsCappedByTheReportedUpperBound)
{
    FakeSource world;
    auto& p = world.facade.properties["DeviceRemainContinuousShooting"];
    // Value 250 and default 300 both lie above the maximum of 100, so both are reported as 100.
    // The later 12 lies below it and passes unchanged.
    p.value = 250;
    p.defaultValue = 300;
    p.maximum = 100;
    auto* remain = world.create(kHvClassCHvCapRemainContinuousShooting.classId);
    ASSERT_TRUE(world.initialize(remain));
    EXPECT_EQ(getUnsigned(remain), 100u);
    EXPECT_EQ(getUnsigned(remain, hv::kCmdGetDefault), 100u);
    p.value = 12;
    EXPECT_EQ(getUnsigned(remain), 12u);
    // The data is null as well, yet the error is "not supported": the command itself is refused.
    EXPECT_EQ(remain->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(remain), hv::kErrNotSupported);
}

TEST(CameraReports, ReadOnEveryGetAndObserversHearOnlyOfChanges)
{
    FakeSource world;
    world.facade.properties["DeviceMirrorUpStatus"].value = 0;
    auto* status = world.create(kHvClassCHvCapMirrorUpStatus.classId);
    ASSERT_TRUE(world.initialize(status));
    tagHvTROVCapInfo info {};
    ASSERT_TRUE(status->GetInfo(&info));
    EXPECT_EQ(info.ulVisibility, 5u);
    EXPECT_EQ(info.ulOperations, 0x2u);

    // A capability observing the status, as the shutter-speed rules do.
    struct Counter : vendortest::Uncounted<IHvIDObserver> {
        // The subject is handed an IHvIDObserver directly, so this counter has no need to offer
        // other interfaces.
        int32_t QueryInterface(uint32_t, void**) override { return hv::kHvNoInterface; }
        bool UpdateObserver(uint32_t, int32_t) override
        {
            ++calls;
            return true;
        }
        int calls = 0;
    } counter;
    void* subject = nullptr;
    ASSERT_EQ(status->QueryInterface(hv::kIID_IDObserverSubject, &subject), hv::kHvOk);
    // Attached after Initialize, so the count holds only what the gets below set off.
    static_cast<IHvIDObserverSubject*>(subject)->Attach(&counter);

    // Drops the read made by Initialize, so that the count of two below belongs to the two gets.
    world.facade.calls.clear();
    EXPECT_EQ(getUnsigned(status), 0u);
    // The camera still reports 0, the value read at the start, so this get reads the camera but
    // tells no observer.
    EXPECT_EQ(counter.calls, 0);
    world.facade.properties["DeviceMirrorUpStatus"].value = 1;
    EXPECT_EQ(getUnsigned(status), 1u);
    EXPECT_EQ(counter.calls, 1);
    // Both gets went to the camera although only the second found a new value: the old value is
    // never handed out in place of a read.
    EXPECT_EQ(std::count(world.facade.calls.begin(), world.facade.calls.end(), "GetMirrorUpStatus"), 2);
    // The counter lives on the stack and must be detached before it goes out of scope. The Release
    // after it gives back the reference taken by QueryInterface.
    static_cast<IHvIDObserverSubject*>(subject)->Detach(&counter);
    static_cast<IHvIDObserverSubject*>(subject)->Release();
}

// A failed first read fails Initialize with the camera's error; only the
// remaining burst has its information before the read.
TEST(CameraReports, FailedFirstReadFailsInitialiseWithTheCameraError)
{
    const struct {
        const char* read;
        const HvCapabilityIdentity& row;
        uint32_t idLeft;
    } cases[] = {
        {"GetMirrorUpReleaseShootingCount", kHvClassCHvCapMirrorUpReleaseShootingCount, 0},
        {"GetRemainCountInMedia", kHvClassCHvCapRemainCountInMedia, 0},
        {"GetRemainContinuousShooting", kHvClassCHvCapRemainContinuousShooting,
            kHvTROVCapability_RemainContinuousShooting},
    };
    for (const auto& c : cases) {
        // Each case gets its own world, so the failure set for one read cannot reach the next
        // class.
        FakeSource world;
        // Set before the object is created, so that the very first read meets it.
        world.facade.failures[c.read] = 9;
        auto* count = world.create(c.row.classId);
        EXPECT_FALSE(world.initialize(count)) << c.read;
        EXPECT_EQ(errorKind(count), 9) << c.read;
        // The record starts zeroed: an id of 0 afterwards means none was filled in before the read
        // failed. The result of GetInfo is left unchecked because only the id matters here.
        tagHvTROVCapInfo info {};
        count->GetInfo(&info);
        EXPECT_EQ(info.ulID, c.idLeft) << c.read;
    }
}

TEST(CameraReports, InclinationIsReadOnlyOnGet)
{
    FakeSource world;
    world.facade.properties["DeviceCameraInclination"].value = 2;
    auto* inclination = world.create(kHvClassCHvCapCameraInclination.classId);
    ASSERT_TRUE(world.initialize(inclination));
    // Must come before the first get, which does read the camera.
    EXPECT_FALSE(world.facade.called("GetCameraInclination")) << "Initialize does not read it";
    EXPECT_EQ(getUnsigned(inclination), 2u);
    // The default is 0 although the camera reports 2, so it is not taken from the current value.
    EXPECT_EQ(getUnsigned(inclination, hv::kCmdGetDefault), 0u);
}

// The status word of the object's item, from its cached file information,
// at initialisation and at every get; no default is offered.
TEST(CameraReports, RawJpegStatusOfTheItem)
{
    FakeSource world;
    // The entry is filed under 7, the id the object asks for at its start, as the check on
    // lastItems shows.
    world.facade.itemFiles[7].rawJpegStatus = 1;
    auto* status = world.create(kHvClassCHvCapRawJpegImageStatus.classId);
    ASSERT_TRUE(world.initialize(status));
    EXPECT_EQ(world.facade.lastItems["GetItemFileInfo"], 7u);
    EXPECT_EQ(getUnsigned(status), 1u);
    // Changed behind the object's back: the next get must look the item up again rather than
    // repeat the 1.
    world.facade.itemFiles[7].rawJpegStatus = 0;
    EXPECT_EQ(getUnsigned(status), 0u);
    uint32_t v = 0;
    EXPECT_EQ(status->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(status), hv::kErrNotSupported);

    FakeSource noInfo; // the item has no cached file information
    EXPECT_FALSE(noInfo.initialize(noInfo.create(kHvClassCHvCapRawJpegImageStatus.classId)));
    // This world holds a single capability, so the first entry is the one whose Initialize just
    // failed.
    EXPECT_EQ(errorKind(noInfo.created.begin()->second), hv::kErrRange);
}

TEST(CameraReports, CameraTypeByModelBit)
{
    // The type is reported as a character code. Bits 1, 2, 4, 8 and 0x4000 have letters of their
    // own; 64 and 0x10000 give 'Y', and so does 0, where no bit is set at all.
    const std::pair<int32_t, uint32_t> cases[] = {
        {1, 'H'},
        {2, 'M'},
        {4, 'Q'},
        {8, 'I'},
        {0x4000, 'W'},
        {64, 'Y'},
        {0x10000, 'Y'},
        {0, 'Y'},
    };
    for (auto [bit, code] : cases) {
        FakeSource world;
        world.modelBit = bit;
        auto* type = world.create(kHvClassCHvCapCameraType.classId);
        ASSERT_TRUE(world.initialize(type)) << bit;
        EXPECT_EQ(getUnsigned(type), code) << bit;
        EXPECT_EQ(type->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
        // Checked last, so that it covers the start, the get and the refused set together.
        EXPECT_TRUE(world.facade.calls.empty()) << "never read from the camera";
    }
}

} // namespace
