// Flash settings: the spot white-balance measurement withdraws the set of
// the AF lock-on and the wireless modes, the wireless lists come from the
// camera (none: withdrawn), the multiple-flash mode follows the wireless
// mode, and a skipped test flash counts as done.
#include <gtest/gtest.h>

#include "CHvCapEnumeration.h"
#include "Flash.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;

int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

tagHvTROVCapInfo infoOf(IHvCapability* c)
{
    tagHvTROVCapInfo info{};
    EXPECT_TRUE(c->GetInfo(&info));
    return info;
}

class Flash : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                            kHvTROVCapability_LiveViewStatus, kHvTROVCapability_LiveViewSelector}) {
            world.sibling(id, 0);
        }
        wireless.enumValues = {0, 1, 2};
        wireless.value = 1;
        multiple.enumValues = {0, 1};
        multiple.value = 1;
    }

    vendortest::Property& wireless = world.facade.properties["DeviceXFWirelessMode"];
    vendortest::Property& multiple = world.facade.properties["DeviceXFWirelessMultipleFlashMode"];
};

TEST_F(Flash, SpotMeasurementWithdrawsTheSets)
{
    auto* lockOn = make(kHvClassCHvCapAFLockOnAcross);
    auto* mode = make(kHvClassCHvCapXFWirelessMode);
    auto* flashes = make(kHvClassCHvCapXFWirelessMultipleFlashMode);
    EXPECT_EQ(setIndex(mode, 2), hv::kOpDone);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_AFLockOnAcross},
                                                     {267, kHvTROVCapability_XFWirelessMode},
                                                     {267, kHvTROVCapability_XFWirelessMultipleFlashMode}}));
    for (IHvCapability* c : {lockOn, mode, flashes}) {
        EXPECT_EQ(infoOf(c).ulOperations & hv::kOpSet, 0u);
    }
    // Movie live view withdraws the wireless mode too.
    world.sibling(kHvTROVCapability_SpotWBMode).change(0);
    world.sibling(kHvTROVCapability_LiveViewSelector).change(1);
    world.sibling(kHvTROVCapability_LiveViewStatus).change(1);
    EXPECT_EQ(setIndex(mode, 0), hv::kOpFailed);
}

TEST_F(Flash, CameraWithoutWirelessValues)
{
    wireless.enumValues.clear();
    auto* mode = make(kHvClassCHvCapXFWirelessMode);
    const tagHvTROVCapInfo info = infoOf(mode);
    EXPECT_EQ(info.ulOperations & hv::kOpSet, 0u);
    EXPECT_NE(info.ulVisibility & 0x20, 0u);
    auto* list = dynamic_cast<CHvCapEnumeration*>(mode);
    EXPECT_EQ(list->GetValue(), 0u);
    EXPECT_EQ(list->FindValueIndex(0), 0u);

    // The camera offers its list again: back with event 4 and settable.
    wireless.enumValues = {0, 5};
    wireless.value = 7;
    world.sink.events.clear();
    EXPECT_TRUE(list->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_XFWirelessMode}}));
    EXPECT_EQ(list->GetValue(), 0u) << "a value outside the list reads as 0";
    EXPECT_EQ(infoOf(mode).ulVisibility & 0x20, 0u);
    EXPECT_EQ(setIndex(mode, 1), hv::kOpDone);
    EXPECT_EQ(wireless.value, 5);
}

TEST_F(Flash, MultipleFlashFollowsTheWirelessMode)
{
    auto* mode = make(kHvClassCHvCapXFWirelessMode);
    auto* flashes = make(kHvClassCHvCapXFWirelessMultipleFlashMode);
    EXPECT_EQ(setIndex(flashes, 0), hv::kOpDone);
    world.facade.calls.clear();
    EXPECT_EQ(setIndex(mode, 0), hv::kOpDone) << "wireless off";
    EXPECT_TRUE(world.facade.called("GetXFWirelessMultipleFlashMode")) << "it reads the camera again";
    EXPECT_EQ(setIndex(flashes, 1), hv::kOpFailed);
    EXPECT_EQ(errorKind(flashes), hv::kErrNotSupported);
}

TEST_F(Flash, TestFlashStartsOnly)
{
    vendortest::useModelEntries({{kHvTROVCapability_TestFlash, hv::kOpStart}});
    auto* test = make(kHvClassCHvCapTestFlash);
    HvTestFlashParams params{2, 9};
    EXPECT_EQ(test->Operation(hv::kCmdStart, hv::kDataGeneric, &params, nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["TestFlash"].dwParam1, 2u);
    EXPECT_EQ(world.facade.lastCommands["TestFlash"].dwParam2, 9u);
    world.facade.failures["TestFlash"] = hv::kErrBusy;
    EXPECT_EQ(test->Operation(hv::kCmdStart, hv::kDataGeneric, &params, nullptr), hv::kOpDone);
    world.facade.failures["TestFlash"] = hv::kErrUnexpected;
    EXPECT_EQ(test->Operation(hv::kCmdStart, hv::kDataGeneric, &params, nullptr), hv::kOpFailed);
    EXPECT_EQ(test->Operation(hv::kCmdGet, hv::kDataGeneric, &params, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(test), hv::kErrNotSupported);
}

// Entry mode and PIN code are settable only while spot white balance and
// in-card recording both read 0: another value than 1 closes them too.
TEST_F(Flash, EntryModeAndPinOpenOnlyWhileBothStatesAreZero)
{
    auto* mode = make(kHvClassCHvCapWirelessQLXEntryMode);
    auto* code = make(kHvClassCHvCapXFPINCode);
    for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus}) {
        for (auto [value, open] : {std::pair {0u, true}, {1u, false}, {2u, false}}) {
            world.sibling(id).change(value);
            EXPECT_EQ((vendortest::operationsOf(mode) & hv::kOpSet) != 0, open) << id << " " << value;
            EXPECT_EQ((vendortest::operationsOf(code) & hv::kOpSet) != 0, open) << id << " " << value;
        }
        world.sibling(id).change(0);
    }
}

TEST_F(Flash, EntryModeAndPinFollowTheCameraAndItsFlag)
{
    auto& entry = world.facade.properties["DeviceWirelessQLXEntryMode"];
    entry.value = 5;
    auto* mode = make(kHvClassCHvCapWirelessQLXEntryMode);
    auto* list = dynamic_cast<CHvCapEnumeration*>(mode);
    EXPECT_EQ(list->GetValue(), 0u) << "a value outside 0 and 1";
    EXPECT_EQ(list->currentIndex(), 0u);

    // A refresh whose value and operations both changed sends one event, 4.
    entry.value = 1;
    entry.settable = false;
    world.sink.events.clear();
    EXPECT_TRUE(list->SetValue(77));
    EXPECT_EQ(list->GetValue(), 1u);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_WirelessQLXEntryMode}}));
    EXPECT_EQ(setIndex(mode, 0), hv::kOpFailed) << "the camera refuses sets now";

    auto& pin = world.facade.properties["DeviceXFPINCode"];
    pin.value = 1234;
    auto* code = make(kHvClassCHvCapXFPINCode);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    world.sibling(kHvTROVCapability_SpotWBMode).change(0);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_XFPINCode},
                                                     {267, kHvTROVCapability_XFPINCode}}));
    void* face = nullptr;
    ASSERT_EQ(code->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_TRUE(static_cast<IHvTransInteger*>(face)->SetValue(5));
    EXPECT_EQ(static_cast<IHvTransInteger*>(face)->GetValue(), 1234u) << "the camera's value, not the argument";
    static_cast<IHvTransInteger*>(face)->Release();
}

// The value face of the entry mode and the member lock is the value last
// sent, even one the camera refused; the list stays where it was.
TEST_F(Flash, EntryModeAndMemberLockKeepTheValueTheySent)
{
    world.sibling(kHvTROVCapability_ExternalFlashStatus, 0);
    const struct {
        const char* write;
        const HvCapabilityIdentity& row;
    } cases[] = {
        {"SetWirelessQLXEntryMode", kHvClassCHvCapWirelessQLXEntryMode},
        {"SetXFSettingMemberLock", kHvClassCHvCapXFSettingMemberLock},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.write);
        auto* c = make(k.row);
        auto* list = dynamic_cast<CHvCapEnumeration*>(c);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetValue(), 0u);
        world.facade.failures[k.write] = hv::kErrDeviceLost;
        EXPECT_EQ(setIndex(c, 1), hv::kOpFailed);
        EXPECT_EQ(list->GetValue(), 1u) << "refused";
        EXPECT_EQ(list->currentIndex(), 0u) << "refused";
        world.facade.failures.clear();
        EXPECT_EQ(setIndex(c, 1), hv::kOpDone);
        EXPECT_EQ(setIndex(c, 0), hv::kOpDone);
        EXPECT_EQ(list->GetValue(), 0u) << "taken";
    }
}

TEST_F(Flash, MemberLockAndReadOnlyStates)
{
    world.sibling(kHvTROVCapability_ExternalFlashStatus, 0);
    world.facade.failures["GetXFSettingMemberLock"] = hv::kErrDeviceGone;
    auto* failed = world.create(kHvClassCHvCapXFSettingMemberLock.classId);
    EXPECT_FALSE(world.initialize(failed)) << "a lock whose first read fails is not usable";
    EXPECT_EQ(errorKind(failed), hv::kErrDeviceGone);
    tagHvTROVCapInfo info{};
    failed->GetInfo(&info);
    EXPECT_EQ(info.ulID, 0u) << "no information until a read succeeds";
    EXPECT_EQ(info.ulOperations, 0u);
    EXPECT_EQ(info.ulVisibility, 0u);
    world.releaseAll();
    world.facade.failures.clear();

    auto* lock = make(kHvClassCHvCapXFSettingMemberLock);
    world.sibling(kHvTROVCapability_LiveViewSelector).change(1);
    EXPECT_EQ(setIndex(lock, 1), hv::kOpDone) << "live view selected but not running";
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_LiveViewStatus).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_XFSettingMemberLock}}));
    EXPECT_EQ(setIndex(lock, 0), hv::kOpFailed);

    world.facade.properties["DeviceRadioMultipleFlashChannel"].value = 3;
    auto* channel = make(kHvClassCHvCapRadioMultipleFlashChannel);
    uint32_t v = 0;
    EXPECT_EQ(channel->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 3u);
    EXPECT_EQ(setIndex(channel, 1), hv::kOpFailed);
    EXPECT_EQ(errorKind(channel), hv::kErrNotSupported);
    auto* display = make(kHvClassCHvCapFlashRangeDisplay);
    EXPECT_EQ(setIndex(display, 1), hv::kOpFailed);
    EXPECT_TRUE(dynamic_cast<CHvCapEnumeration*>(display)->SetValue(1)) << "a reported value";
    EXPECT_EQ(dynamic_cast<CHvCapEnumeration*>(display)->GetValue(), 1u);
}

} // namespace
