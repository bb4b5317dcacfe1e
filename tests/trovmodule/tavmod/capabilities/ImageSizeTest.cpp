// The picture size: the camera's list with the configuration's labels, the
// fallbacks for unlisted values, the single-size read-only rule and the
// events of a refresh.
#include <gtest/gtest.h>

#include <string>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

constexpr uint32_t kImageSize = kHvTROVCapability_ImageSize;

class ImageSize : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        TrovCapabilityEntry e;
        e.capId = kImageSize;
        e.defaultOperation = 0x1E;
        e.description = "Image Size";
        // The second number of each entry is the camera value it labels, so 2 finds "Small"
        // wherever it stands in the camera's list.
        e.resourceStrings = {{0, 0, 0, 0, "Large"}, {0, 1, 0, 0, "Medium"}, {0, 2, 0, 0, "Small"}};
        vendortest::useModelEntries({e});
    }
    vendortest::Property& camera() { return world.facade.properties["DeviceImageSize"]; }
    // Fills in the camera's list, value and default before make, because the capability takes them
    // over when it initialises. Later changes to camera() show after a refresh.
    IHvCapability* size(std::vector<int32_t> list, int32_t value, int32_t defaultValue = 0)
    {
        camera().enumValues = std::move(list);
        camera().value = value;
        camera().defaultValue = defaultValue;
        return make(kHvClassCHvCapImageSize);
    }
    static tagHvTROVEnum record(IHvCapability* c)
    {
        tagHvTROVEnum r{};
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &r, nullptr), hv::kOpDone);
        return r;
    }
    static std::vector<std::string> labels(IHvCapability* c)
    {
        tagHvTROVEnum r = record(c);
        // For this text list ulCount is the size of the label block in bytes, not the number of
        // sizes. The first get supplies it and the second call fills the block.
        std::vector<char> block(r.ulCount);
        r.pData = block.data();
        EXPECT_EQ(c->Operation(hv::kCmdGetArray, hv::kDataEnum, &r, nullptr), hv::kOpDone);
        std::vector<std::string> out;
        // The labels lie end to end, each closed by a null, so a step is the label's length plus
        // one. "Small", "Large" and a third label start at 0, 6 and 12.
        for (size_t at = 0; at < block.size(); at += out.back().size() + 1) {
            out.emplace_back(block.data() + at);
        }
        return out;
    }
    // Returns a borrowed pointer: its reference is already given back, so a caller must not
    // release it or use it after the capability is gone.
    static IHvTransInteger* face(IHvCapability* c)
    {
        void* p = nullptr;
        c->QueryInterface(hv::kIID_TransInteger, &p);
        static_cast<IHvTransInteger*>(p)->Release(); // the source holds it
        return static_cast<IHvTransInteger*>(p);
    }
};

TEST_F(ImageSize, LabelsComeFromTheConfigurationByCameraValue)
{
    // The list is out of order on purpose of the lookup: value 0 is at index 1 and default 2 at
    // index 0. The record gives indexes, while GetValue gives the camera value. 7 has no label and
    // gets the substitute text.
    auto* c = size({2, 0, 7}, 0, 2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(labels(c), (std::vector<std::string>{"Small", "Large", "Resource String not found"}));
    const tagHvTROVEnum r = record(c);
    EXPECT_EQ(r.ulIndex, 1u);
    EXPECT_EQ(r.ulDefaultIndex, 0u);
    EXPECT_EQ(face(c)->GetValue(), 0u);

    // A set writes the camera value at the index.
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{2}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetImageSize"].lValue, 7);
    EXPECT_EQ(face(c)->GetValue(), 7u);
}

TEST_F(ImageSize, UnlistedValueAndDefaultFallBackToTheFirstSize)
{
    // Neither 9 nor 5 is in the list, so both indexes become 0. GetValue then answers 1, the first
    // listed size, and not the camera's 9.
    auto* c = size({1, 2}, 9, 5);
    ASSERT_NE(c, nullptr);
    const tagHvTROVEnum r = record(c);
    EXPECT_EQ(r.ulIndex, 0u);
    EXPECT_EQ(r.ulDefaultIndex, 0u);
    EXPECT_EQ(face(c)->GetValue(), 1u);
}

TEST_F(ImageSize, RefreshReportsWhatChanged)
{
    auto* c = size({0, 1, 2}, 0);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver observer(c);
    struct Step {
        const char* what;
        std::vector<int32_t> list;
        int32_t value;
        std::vector<Event> events;
        int notifications;
    };
    // The steps build on each other, since a refresh compares with what the step before left;
    // reordering them changes the expected events. In the last step the index of value 1 moves
    // from 1 to 0, yet the value is the same, so no value event or notification follows.
    const std::vector<Step> steps{
        {"nothing", {0, 1, 2}, 0, {}, 0},
        {"the value", {0, 1, 2}, 1, {{6, kImageSize}}, 1},
        {"the list", {0, 1}, 1, {{4, kImageSize}}, 0},
        // One size left: read-only, which the client hears as a change.
        {"the operations", {1}, 1, {{4, kImageSize}}, 0},
    };
    for (const Step& step : steps) {
        camera().enumValues = step.list;
        camera().value = step.value;
        world.sink.events.clear();
        observer.calls = 0;
        // The 0 is not a size to select: the call reads the camera again, and the second step ends
        // at the camera's 1.
        EXPECT_TRUE(face(c)->SetValue(0)) << step.what;
        EXPECT_EQ(world.sink.events, step.events) << step.what;
        EXPECT_EQ(observer.calls, step.notifications) << step.what;
    }
    tagHvTROVCapInfo info{};
    ASSERT_TRUE(c->GetInfo(&info));
    EXPECT_EQ(info.ulOperations & hv::kOpSet, 0u);
    // The null argument is index 0, which the one-entry list does have, so the refusal comes from
    // the lost set and not from the range.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
}

TEST_F(ImageSize, FailedRefreshKeepsListAndValue)
{
    auto* c = size({0, 1, 2}, 2);
    ASSERT_NE(c, nullptr);
    world.facade.failures["GetImageSize"] = hv::kErrDeviceLost;
    // The camera's value changes as well, so a refresh that took over data despite the failure
    // would show up as index 0.
    camera().value = 0;
    EXPECT_FALSE(face(c)->SetValue(0));
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrDeviceLost);
    world.facade.failures.clear();
    // Reads work again and the camera holds 0, but the index is still 2: the get answers from what
    // was kept and does not refresh.
    EXPECT_EQ(record(c).ulIndex, 2u);
    EXPECT_EQ(labels(c).size(), 3u);

    // A failed write leaves the value with the size the camera has.
    world.facade.failures["SetImageSize"] = hv::kErrDeviceLost;
    // Asks for index 0, which is valid, so the write itself is what fails. The selection must stay
    // at size 2 and not move to the size asked for.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(face(c)->GetValue(), 2u);
    EXPECT_EQ(record(c).ulIndex, 2u);
}

TEST_F(ImageSize, EmptyCameraListStaysInsideTheList)
{
    auto* c = size({}, 3);
    ASSERT_NE(c, nullptr);
    const tagHvTROVEnum r = record(c);
    EXPECT_EQ(r.ulCount, 0u);
    // Even index 0 is out of range when the list is empty, so the set ends in a range error before
    // any size is looked up.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrRange);
}

TEST_F(ImageSize, WithoutAConfigurationEntryItDoesNotInitialise)
{
    // Removes the entry SetUp installed. Creation and initialisation are then called separately,
    // because the object can still be created and only its initialisation fails.
    vendortest::clearModelEntries();
    auto* c = world.create(kHvClassCHvCapImageSize.classId);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(world.initialize(c));
}

} // namespace
