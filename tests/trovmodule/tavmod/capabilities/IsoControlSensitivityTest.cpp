// The sensitivity chosen by the automatic ISO control: the configured list,
// the camera's value, the default for an unlisted one, and no write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../common/LogCapture.h"
#include "ConfiguredEntry.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "IsoControlSensitivity.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

TEST(IsoControlSensitivity, FollowsTheCameraInsideTheConfiguredList)
{
    FakeSource world;
    vendortest::useModelEntries({vendortest::modelEntry(kHvTROVCapability_ISOControlSensitivity)});
    // The last argument is the default value, 200. It differs from the first entry, so a fallback
    // to the default cannot be mistaken for one to the start of the list.
    vendortest::useConfiguredList(kHvTROVCapability_ISOControlSensitivity, {100, 200, 400, 800}, 200);
    auto& p = world.facade.properties["DeviceISOControlSensitivity"];
    p.value = 400;
    IHvCapability* sensitivity = world.create(kHvClassCHvCapISOControlSensitivity.classId);
    ASSERT_TRUE(world.initialize(sensitivity));
    void* face = nullptr;
    ASSERT_EQ(sensitivity->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* integer = static_cast<IHvTransInteger*>(face);
    // The start has already read the camera, so the value is there before the first refresh.
    EXPECT_EQ(integer->GetValue(), 400u);
    p.value = 800;
    // The capture is switched on only around the refresh, so the lines checked below come from it
    // and not from the start.
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    EXPECT_TRUE(integer->SetValue(0));
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(integer->GetValue(), 800u);
    // The list is the same as before and only the value moved from 400 to 800, so the event is 6,
    // which goes with the value-only trace checked below.
    EXPECT_EQ(world.sink.events.back(), (Event {6, kHvTROVCapability_ISOControlSensitivity}));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "GetISOControlSensitivity m_ulValue = 800, m_ulCurrentIndex = 3, size = 4"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "ISOControlSensitivity kHvTROVEvent_CapChangeValueOnly"));
    // Unlisted: the configured default.
    p.value = 12800;
    EXPECT_TRUE(integer->SetValue(0));
    // The previous value 800 is still listed but is not kept: this capability goes straight to the
    // default, unlike the movie high limit, which holds on to a selection that is still listed.
    EXPECT_EQ(integer->GetValue(), 200u);
    integer->Release();
}

// While the configured observers show movie live view (selector 1) the texts
// marked for movies win, on a built-in model as on model bit 64.
TEST(IsoControlSensitivity, MovieLiveViewPrefersTheMovieTexts)
{
    // The same pair of selector values runs on both model bits, so the choice of text is shown to
    // depend on the selector and not on the model.
    const struct {
        int32_t modelBit;
        uint32_t selector;
        const char* text;
    } cases[] = {
        {1, 1, "M 100"},
        {1, 0, "ISO 100"},
        {64, 1, "M 100"},
        {64, 0, "ISO 100"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("model " + std::to_string(k.modelBit) + ", selector " + std::to_string(k.selector));
        FakeSource world;
        world.modelBit = k.modelBit;
        world.sibling(kHvTROVCapability_LiveViewSelector, k.selector);
        TrovCapabilityEntry entry = vendortest::modelEntry(kHvTROVCapability_ISOControlSensitivity);
        // The selector is watched only because the model entry carries this rule; the sibling
        // value by itself does not make it an observer.
        entry.observerRules.push_back(vendortest::observing(kHvTROVCapability_LiveViewSelector));
        TrovResourceString still;
        still.resourceValue = 100;
        still.text = "ISO 100";
        // The movie text is a copy of the still one and keeps its value 100. Both match the single
        // list entry, so only the marker -1 can decide between them.
        TrovResourceString movie = still;
        movie.marker = -1;
        movie.text = "M 100";
        entry.resourceStrings = {still, movie};
        vendortest::useModelEntries({entry});
        vendortest::useConfiguredList(kHvTROVCapability_ISOControlSensitivity, {100}, 100);
        world.facade.properties["DeviceISOControlSensitivity"].value = 100;
        IHvCapability* sensitivity = world.create(kHvClassCHvCapISOControlSensitivity.classId);
        ASSERT_TRUE(world.initialize(sensitivity));
        // Exactly one text is expected for the one value, so the text that is not chosen must not
        // appear as a second entry.
        EXPECT_EQ(vendortest::packedTexts(sensitivity), std::vector<std::string> {k.text});
        world.releaseAll();
        // The configured list and the model entries are set outside the world, so each round
        // clears them before the next one sets its own.
        vendortest::clearConfiguredRange();
        vendortest::clearModelEntries();
    }
}

} // namespace
