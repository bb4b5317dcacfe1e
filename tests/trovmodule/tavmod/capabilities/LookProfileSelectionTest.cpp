// Look-profile selection: where each list comes from, the entries chosen
// for camera codes the list lacks, failed reads and refresh events.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// Drives the still and HLG look-profile capabilities against a fake camera: a test sets a
// property's code, default and list, has the capability read it again, and checks list, indexes,
// watcher calls and sink events. SetValue(0) on the enum interface is what triggers that new read;
// its 0 does not select index 0, as the current index of 2 after it in the HLG test shows.
// Configured lists, scripted failures and properties stay in force until changed, so what is set
// before each SetValue(0) decides its outcome.
constexpr uint32_t kStill = kHvTROVCapability_LookProfile;
const uint32_t kHlg = kHvClassCHvCapLookProfileHlg.capabilityId;

class LookProfileSelection : public vendortest::WorldTest {
protected:
    void SetUp() override { vendortest::useModelEntries({{kStill, 0x1E}, {kHlg, 0x1E}}); }
    vendortest::Property& still() { return world.facade.properties["DeviceLookProfile"]; }
    vendortest::Property& hlg() { return world.facade.properties["DeviceLookProfileHlg"]; }
};

TEST_F(LookProfileSelection, StillListIsNeverTheCameras)
{
    // The first number is the current code, the second the default, and the braces hold the
    // camera's own list. Neither 150 nor 99 is among the 37 entries expected below, and {1, 2}
    // must not replace them.
    still() = {150, 99, 0, 0, {1, 2}, true};
    auto* c = make(kHvClassCHvCapLookProfile);
    ASSERT_NE(c, nullptr);
    const auto list = vendortest::listOf(c);
    ASSERT_EQ(list.size(), 37u);
    EXPECT_EQ(list.front(), 1u);
    EXPECT_EQ(list[8], 101u);
    EXPECT_EQ(list.back(), 209u);
    EXPECT_EQ(vendortest::enumOf(c)->GetDefaultValue(), 8u) << "an unknown default is Auto";
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 8u) << "an unknown current code takes the default";

    // A configured list without Auto: index 0 for an unknown default.
    vendortest::useConfiguredList(kStill, {3, 5}, 5);
    // The configured list takes effect at this read. The camera's default 99 is not in {3, 5} and
    // neither is 8, so the default index becomes 0, although the configured default 5 sits at
    // index 1.
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(vendortest::listOf(c), (std::vector<uint32_t> {3, 5}));
    EXPECT_EQ(vendortest::enumOf(c)->defaultIndex(), 0u);

    // A failed read keeps the list.
    world.facade.failures["GetLookProfile"] = hv::kErrDeviceGone;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(vendortest::listOf(c), (std::vector<uint32_t> {3, 5}));
}

TEST_F(LookProfileSelection, HlgPrefersTheCamerasList)
{
    vendortest::useConfiguredList(kHlg, {1, 7}, 1);
    // The configured {1, 7} competes with the camera's {4, 7}; code 4 exists only in the latter,
    // at index 0.
    hlg() = {4, 4, 0, 0, {4, 7}, true};
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* c = make(kHvClassCHvCapLookProfileHlg);
    // Capture ends before the first ASSERT, because a fatal failure returns from the test at once
    // and would leave the writer installed.
    hvlog::setOutput(nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " HLG vDevCommand.lValue = 4,m_ulCurrentIndex = 0, lEnumCount = 2"));
    EXPECT_EQ(vendortest::listOf(c), (std::vector<uint32_t> {4, 7}));
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 4u);

    vendortest::clearConfiguredRange();
    // With neither a configured nor a camera list, {1, 4, 7} is used. Code 9 is not in it, so the
    // selection lands on 1.
    hlg() = {9, 9, 0, 0, {}, true};
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(vendortest::listOf(c), (std::vector<uint32_t> {1, 4, 7}));
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 1u);

    // A failed read empties the list and leaves the indexes as they were.
    hlg() = {7, 4, 0, 0, {1, 4, 7}, true};
    // Code 7 gives index 2 and default 4 gives index 1. As both differ from 0, a failed read that
    // reset either one would show.
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    ASSERT_EQ(vendortest::enumOf(c)->currentIndex(), 2u);
    ASSERT_EQ(vendortest::enumOf(c)->defaultIndex(), 1u);
    world.facade.failures["GetLookProfileHlg"] = hv::kErrDeviceGone;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_TRUE(vendortest::listOf(c).empty());
    EXPECT_EQ(vendortest::enumOf(c)->currentIndex(), 2u);
    EXPECT_EQ(vendortest::enumOf(c)->defaultIndex(), 1u);
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    // Index 2 now lies beyond the empty list, so the integer interface answers with all bits set
    // instead of an entry.
    EXPECT_EQ(static_cast<IHvTransInteger*>(face)->GetValue(), 0xFFFFFFFFu) << "no profile left to name";
    static_cast<IHvTransInteger*>(face)->Release();
}

// A failed read empties the HLG list, so the profile the watchers read is
// gone; the read that brings the same code back gives it to them again.
TEST_F(LookProfileSelection, HlgWatchersHearTheListEmptiedAndRefilled)
{
    hlg() = {4, 4, 0, 0, {4, 7}, true};
    auto* c = make(kHvClassCHvCapLookProfileHlg);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    world.facade.failures["GetLookProfileHlg"] = hv::kErrDeviceGone;
    world.sink.events.clear();
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(watcher.calls, 1) << "4 is no longer the value";
    world.facade.failures.erase("GetLookProfileHlg");
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(watcher.calls, 2) << "4 is the value again";
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 4u);
    // The whole vector is compared: one event 4 for each of the two reads, and an extra event of
    // another kind would fail too.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHlg}, {4, kHlg}}));
}

TEST_F(LookProfileSelection, RefreshEventsAndSilentRules)
{
    still() = {2, 1, 0, 0, {}, true};
    auto* c = make(kHvClassCHvCapLookProfile);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    world.sink.events.clear();
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(watcher.calls, 0) << "nothing new";
    still().value = 3;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(watcher.calls, 1);
    vendortest::useConfiguredList(kStill, {1, 2, 3}, 1);
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    // Three reads lead to exactly these two events in this order; a repeated one would fail the
    // comparison.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kStill}, {4, kStill}}));

    // A set writes the code of the index.
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(0), nullptr), hv::kOpDone);
    // Index 0 of the configured {1, 2, 3} is code 1, so the camera's value goes from 3 to 1.
    EXPECT_EQ(still().value, 1);
}

} // namespace
