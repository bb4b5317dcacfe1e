#include "app/model/AppSettings.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

using solvane::bridge::DeviceDetails;
using solvane::bridge::HvTROVRange;
using solvane::bridge::TitleList;

namespace {

std::atomic<int> foreignWrites {0};

struct OwnerCheck : ::testing::Test {
    void SetUp() override
    {
        foreignWrites = 0;
        DeviceDetails::checkOwner([] { ++foreignWrites; });
    }
    void TearDown() override { DeviceDetails::checkOwner(nullptr); }
};

} // namespace

TEST_F(OwnerCheck, WritesOffTheMainThreadAreCaught)
{
    DeviceDetails d;
    d.edit().release().isMirrorUp = 1;
    EXPECT_EQ(foreignWrites.load(), 0);

    DeviceDetails elsewhere;
    std::thread([&] { elsewhere.edit(); }).join();
    EXPECT_EQ(foreignWrites.load(), 1);
    std::thread([&] { elsewhere.edit().release().isSingleShootStart = 1; }).join();
    EXPECT_EQ(foreignWrites.load(), 3); // edit() and the field's write
    EXPECT_EQ(elsewhere.release().isSingleShootStart, 1); // caught and reported, not refused

    // Off: nothing is reported.
    DeviceDetails::checkOwner(nullptr);
    std::thread([&] { elsewhere.edit().release().isSingleShootStart = 0; }).join();
    EXPECT_EQ(foreignWrites.load(), 3);
}

// A write straight to a field, without edit(), is caught the same way, for
// every kind of field and every way of writing one; reads are not.
TEST_F(OwnerCheck, DirectWritesToFieldsAreCaughtAndReadsAreNot)
{
    DeviceDetails d;
    d.release().isMirrorUp = 1;
    d.exposure().isoSettingsArray = std::make_shared<TitleList>(TitleList {"100"});
    d.exposure().exposureComp = HvTROVRange {0.5, -3, 3, 19, 10, 9};
    EXPECT_EQ(foreignWrites.load(), 0);

    const solvane::bridge::IndexField tableField = solvane::bridge::fields::meteringModeCurrentIndex;
    std::thread([&] {
        d.release().isMirrorUp = 0;
        d.Availability = true;
        d.exposure().isoSettingsArray = std::make_shared<TitleList>();
        d.exposure().shutterSettingsArray = nullptr;
        d.exposure().exposureComp = HvTROVRange {};
        ++d.exposure().bulbSecondCounter;
        d.exposure().bulbMinuteCounter += 2;
        tableField(d) = 3;
    }).join();
    EXPECT_EQ(foreignWrites.load(), 8);
    EXPECT_EQ(d.exposure().bulbMinuteCounter, 2); // caught and reported, not refused
    EXPECT_EQ(d.exposure().meteringModeCurrentIndex, 3);

    int seen = 0;
    std::thread([&] {
        seen = d.exposure().bulbSecondCounter + (d.exposure().isoSettingsArray->empty() ? 1 : 0)
            + static_cast<int>(d.exposure().exposureComp.rangeUpper);
        DeviceDetails copy = d;
        (void)copy;
    }).join();
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(foreignWrites.load(), 8);

    // A whole model copied over a shared one off the main thread is caught too.
    DeviceDetails other;
    std::thread([&] { d = other; }).join();
    EXPECT_GT(foreignWrites.load(), 8);
}

// A copy holds areas of its own: the copy's values are the original's, and a
// later write to either is not seen by the other.
TEST(DeviceDetailsCopy, ACopyKeepsTheAreasValuesAndSharesNoArea)
{
    DeviceDetails d;
    d.edit().exposure().isoSettingCurrentIndex = 4;
    d.edit().movie().movieRecMicrophoneValue = HvTROVRange {1, 0, 2, 3, 1, 0};
    d.edit().liveView().liveViewZoomCurrentIndex = 2;

    DeviceDetails copy = d;
    EXPECT_NE(&copy.exposure(), &d.exposure());
    EXPECT_EQ(copy.exposure().isoSettingCurrentIndex, 4);
    EXPECT_EQ(copy.movie().movieRecMicrophoneValue.value(), (HvTROVRange {1, 0, 2, 3, 1, 0}));
    EXPECT_EQ(copy.liveView().liveViewZoomCurrentIndex, 2);
    copy.edit().exposure().isoSettingCurrentIndex = 7;
    d.edit().liveView().liveViewZoomCurrentIndex = 5;
    EXPECT_EQ(d.exposure().isoSettingCurrentIndex, 4);
    EXPECT_EQ(copy.liveView().liveViewZoomCurrentIndex, 2);

    DeviceDetails assigned;
    assigned = d;
    d.edit().exposure().isoSettingCurrentIndex = 9;
    EXPECT_EQ(assigned.exposure().isoSettingCurrentIndex, 4);
    EXPECT_EQ(assigned.liveView().liveViewZoomCurrentIndex, 5);
    // A moved-from model still has its areas.
    DeviceDetails moved = std::move(assigned);
    EXPECT_EQ(moved.exposure().isoSettingCurrentIndex, 4);
    assigned.edit().exposure().isoSettingCurrentIndex = 1;
    EXPECT_EQ(assigned.exposure().isoSettingCurrentIndex, 1);
    EXPECT_EQ(moved.exposure().isoSettingCurrentIndex, 4);
}
