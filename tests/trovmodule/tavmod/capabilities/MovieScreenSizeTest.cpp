// The movie frame size: the camera's codes ordered by the configuration,
// narrowed per model and lens, the set rule of recording and mirror, and
// a refresh that answers whether it went through.
#include <gtest/gtest.h>

#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;
using vendortest::errorKind;
using vendortest::listOf;

constexpr uint32_t kSize = kHvTROVCapability_MovieScreenSize;

// Both numbers are positions in the list, not the camera's codes.
struct Selection {
    uint32_t index;
    uint32_t defaultIndex;
};

Selection selection(IHvCapability* c)
{
    // A failed get leaves the zeroed record, which looks like entry 0 for both positions. The
    // EXPECT is what tells that case apart, so keep it.
    tagHvTROVEnum record {};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    return {record.ulIndex, record.ulDefaultIndex};
}

bool settable(IHvCapability* c)
{
    tagHvTROVCapInfo info {};
    EXPECT_TRUE(c->GetInfo(&info));
    return (info.ulOperations & hv::kOpSet) != 0;
}

// The 0 passed to SetValue selects nothing: the capability goes back to the camera, and the answer
// says whether that worked. The face obtained from QueryInterface is released here, so callers can
// refresh repeatedly without holding extra references.
bool refresh(IHvCapability* c)
{
    void* face = nullptr;
    EXPECT_EQ(c->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    const bool answer = static_cast<IHvTransInteger*>(face)->SetValue(0);
    static_cast<IHvTransInteger*>(face)->Release();
    return answer;
}

class MovieScreenSize : public ::testing::Test {
protected:
    // The configured list is set through free functions and not through the world member, so it
    // would outlast the fixture. Clearing it here keeps one test's configuration out of the next.
    void TearDown() override { vendortest::clearConfiguredRange(); }

    // A built-in model with its required siblings idle.
    IHvCapability* make(int32_t modelBit, std::vector<int32_t> camera, int32_t current, int32_t defaultValue = 0)
    {
        // Model, siblings and camera state are all set before create and initialize, because
        // initialize already depends on them. The two siblings are put to 0 on each call; others,
        // such as the lens or the mirror, are left as the test registered them beforehand.
        world.modelBit = modelBit;
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        auto& p = property();
        p.enumValues = std::move(camera);
        p.value = current;
        p.defaultValue = defaultValue;
        auto* c = world.create(kHvClassCHvCapMovieScreenSize.classId);
        EXPECT_TRUE(world.initialize(c));
        return c;
    }
    // Returned by reference, so a test can change the camera's codes or value behind a live
    // capability and then refresh it.
    vendortest::Property& property() { return world.facade.properties["DeviceMovieScreenSize_D0A0Enum"]; }

    FakeSource world;
};

TEST_F(MovieScreenSize, ConfigurationOrdersTheCameraCodes)
{
    // In the first row 3 is dropped because the camera does not offer it, 5 and 7 follow the
    // configured order and not the camera's, and 9, unknown to the configuration, goes to the end.
    const struct {
        std::vector<int32_t> configured;
        std::vector<int32_t> camera;
        std::vector<uint32_t> expected;
    } cases[] = {
        {{3, 5, 7}, {7, 5, 9}, {5, 7, 9}}, // configured order, then the camera's extra code
        {{3, 5}, {}, {3, 5}}, // the camera lists none: the configuration's
        {{}, {9, 1}, {9, 1}}, // no configured list: the camera's order
        {{}, {}, {3}}, // nothing at all: the single code 3
    };
    for (const auto& c : cases) {
        // The previous capability and its configuration are dropped first. The last two rows
        // install no configuration, so without the clear they would still see the list {3, 5} from
        // the second.
        world.releaseAll();
        vendortest::clearConfiguredRange();
        // An empty vector stands for no configured list at all, so nothing is installed for it.
        if (!c.configured.empty()) {
            vendortest::useConfiguredList(kSize, c.configured, 0);
        }
        EXPECT_EQ(listOf(make(1, c.camera, c.camera.empty() ? 3 : c.camera.front())), c.expected);
    }
}

TEST_F(MovieScreenSize, LensNarrowsTheListPerModel)
{
    // With lens type 0x1000 each model loses its own codes from this one list: 2048 drops 15 and
    // 19, 4096 drops 22 and 23, and 8192 drops 30, 41, 47 and 49. What remains keeps its order.
    const std::vector<int32_t> camera {14, 15, 19, 20, 22, 23, 30, 41, 42, 47, 49};
    const struct {
        int32_t modelBit;
        uint32_t lensType;
        std::vector<uint32_t> expected;
    } cases[] = {
        {2048, 0x1000, {14, 20, 22, 23, 30, 41, 42, 47, 49}},
        {2048, 0, {14, 15, 19, 20, 22, 23, 30, 41, 42, 47, 49}}, // another lens kind keeps all
        {4096, 0x1000, {14, 15, 19, 20, 30, 41, 42, 47, 49}},
        {8192, 0x1000, {14, 15, 19, 20, 22, 23, 42}},
        {1, 0x1000, {14, 15, 19, 20, 22, 23, 30, 41, 42, 47, 49}}, // the lens does not matter here
    };
    for (const auto& c : cases) {
        world.releaseAll();
        // The sibling table is emptied after releaseAll, when no capability of the previous row is
        // using it. The lens information is the same in each row, so the model bit and the lens
        // type alone account for the differences.
        world.siblings.clear();
        world.sibling(kHvTROVCapability_LensInfo, 0x10000);
        world.sibling(kHvTROVCapability_LensType, c.lensType);
        EXPECT_EQ(listOf(make(c.modelBit, camera, 14)), c.expected) << c.modelBit;
    }
}

TEST_F(MovieScreenSize, LensChangeRebuildsAndReports)
{
    world.sibling(kHvTROVCapability_LensInfo, 0x10000);
    auto& lensType = world.sibling(kHvTROVCapability_LensType, 0);
    // The lens siblings are registered before make so that the capability can watch them. With
    // lens type 0 the list is complete and the camera's 16 is selected.
    auto* size = make(2048, {14, 16, 20}, 16);
    EXPECT_EQ(listOf(size), (std::vector<uint32_t> {14, 16, 20}));
    world.sink.events.clear();
    // The new lens type takes 16 off the list, leaving {14, 20}. As 16 was the selected code, the
    // selection moves to 14 at index 0. The client hears of the list first (4) and of the value
    // after it (6).
    ASSERT_TRUE(lensType.change(0x1000));
    uint32_t index = 9;
    EXPECT_EQ(listOf(size, &index), (std::vector<uint32_t> {14, 20}));
    EXPECT_EQ(index, 0u) << "the camera value left the list: the first entry is taken";
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kSize}, {6, kSize}}));
}

TEST_F(MovieScreenSize, EmptiedListAndMissingValues)
{
    world.sibling(kHvTROVCapability_LensInfo, 0x10000);
    world.sibling(kHvTROVCapability_LensType, 0x1000);
    // This model and lens remove both 22 and 23, which would leave nothing to choose from. The
    // list then falls back to the single code 3, so index 0 stays valid.
    auto* size = make(4096, {22, 23}, 3);
    uint32_t index = 9;
    EXPECT_EQ(listOf(size, &index), (std::vector<uint32_t> {3}));
    EXPECT_EQ(index, 0u);

    world.releaseAll();
    // Neither the value 99 nor the default 98 is among the codes. The value falls to index 0 and
    // the default follows it. The lens siblings from above are still registered, but model bit 1
    // takes no notice of them.
    size = make(1, {10, 11, 12}, 99, 98);
    const Selection s = selection(size);
    EXPECT_EQ(s.index, 0u);
    EXPECT_EQ(s.defaultIndex, 0u) << "a missing default takes the current index";
    EXPECT_EQ(size->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpDone);
    // Index 2 must reach the camera as the code at that place, 12, and not as the number 2.
    EXPECT_EQ(world.facade.lastCommands["SetMovieScreenSize_D0A0"].lValue, 12);
}

TEST_F(MovieScreenSize, RecordingTakesTheSetUnlessTheMirrorIsUp)
{
    auto* size = make(1, {1, 2}, 1);
    EXPECT_TRUE(settable(size));
    world.sink.events.clear();
    // The sibling was registered by make, and changing it reaches the capability at once: the set
    // is gone and a single 267 reports it. The events are emptied just before, so those of the
    // setup do not count.
    ASSERT_TRUE(world.siblings[kHvTROVCapability_MovRecInCardStatus]->change(1));
    EXPECT_FALSE(settable(size));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kSize}}));

    world.releaseAll();
    world.sibling(kHvTROVCapability_MirrorUpStatus, 1);
    size = make(1, {1, 2}, 1);
    EXPECT_TRUE(settable(size)) << "recording with the mirror up";
}

TEST_F(MovieScreenSize, MissingSiblingFailsInitialize)
{
    // The spot sibling is left out on purpose. The test therefore creates and initializes the
    // capability itself, as the make helper would register both.
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    auto* size = world.create(kHvClassCHvCapMovieScreenSize.classId);
    EXPECT_FALSE(world.initialize(size));
    EXPECT_EQ(errorKind(size), hv::kErrUnexpected);
}

// The two required siblings are bound first, in order, and a missing one is
// named before any later sibling is looked at.
TEST_F(MovieScreenSize, ARequiredSiblingIsNamedBeforeLaterOnesAreBound)
{
    // present names the one required sibling that exists, line the message expected for the other.
    // The double spaces are part of the text that is compared.
    struct Case {
        std::vector<uint32_t> present;
        const char* line;
    };
    const Case cases[] = {
        {{kHvTROVCapability_MovRecInCardStatus}, " Error in  kHvTROVCapability_SpotWBMode(). "},
        {{kHvTROVCapability_SpotWBMode}, " Error in  kHvTROVCapability_MovRecInCardStatus(). "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case has a world of its own, so a sibling registered in one pass cannot stand in
        // for the missing one in the next.
        FakeSource w;
        w.modelBit = 2048;
        for (uint32_t id : c.present) {
            w.sibling(id, 0);
        }
        // A later sibling that would refuse its face.
        w.sibling(kHvTROVCapability_MirrorUpStatus, 0).refusesValueFaces = true;
        auto* size = w.create(kHvClassCHvCapMovieScreenSize.classId);
        // The mirror sibling above is registered but refuses its faces. If it were bound before
        // the required ones were checked, the failure could be about the mirror; the line expected
        // below names the required sibling instead.
        EXPECT_FALSE(vendortest::withLogCaptured([&] { return w.initialize(size); }));
        EXPECT_EQ(errorKind(size), hv::kErrUnexpected);
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", c.line));
        w.releaseAll();
    }
}

// The refresh reports its outcome: done when the camera answered, failed
// (with the camera's error) when it did not, the list then kept.
TEST_F(MovieScreenSize, RefreshAnswersItsOutcome)
{
    auto* size = make(1, {1, 2}, 1);
    world.sink.events.clear();
    // The codes stay {1, 2} and the value alone moves to 2, so the refresh sends one event 6 and
    // the index becomes 1.
    property().value = 2;
    EXPECT_TRUE(refresh(size));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kSize}}));
    EXPECT_EQ(selection(size).index, 1u);

    // Now the list grows while 2 keeps its place at index 1, so event 4 comes alone.
    property().enumValues = {1, 2, 4};
    world.sink.events.clear();
    EXPECT_TRUE(refresh(size));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kSize}}));

    // Failures are keyed by the name of the camera operation. The 9 must come back unchanged as
    // the capability's error. The list is then asked for while the failure is still set, so its
    // three codes come from what the capability kept.
    world.facade.failures["GetMovieScreenSize_D0A0Enum"] = 9;
    world.sink.events.clear();
    EXPECT_FALSE(refresh(size));
    EXPECT_EQ(errorKind(size), 9);
    EXPECT_EQ(listOf(size), (std::vector<uint32_t> {1, 2, 4}));
    EXPECT_TRUE(world.sink.events.empty());
}

} // namespace
