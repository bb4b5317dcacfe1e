// The still and movie automatic-ISO switches are rows of one class: each
// reads only its own camera property, stores a value given through its
// boolean face without writing it back (the still one takes it as the camera
// means it, only 1 is on; the movie one as any boolean, non-zero is on), and
// on the configuration path reads the camera again when a rule changes the
// value list.
#include <gtest/gtest.h>

#include <string>

#include "ConfiguredEntry.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

struct Switch {
    const HvCapabilityIdentity* row;
    const char* property;
    const char* read;
    bool twoIsOn; // what a given 2 becomes
};
const Switch kSwitches[] = {
    {&kHvClassCHvCapIsoControl, "DeviceIsoControl", "GetIsoControl", false},
    {&kHvClassCHvCapMovieISOControl, "DeviceMovieISOControl", "GetMovieISOControl", true},
};

class IsoSwitches : public vendortest::WorldTest { };

TEST_F(IsoSwitches, AGivenValueIsStoredAndNotWritten)
{
    for (const Switch& s : kSwitches) {
        world.facade.properties[s.property].value = s.twoIsOn ? 0 : 1;
        auto* c = make(*s.row);
        ASSERT_NE(c, nullptr);
        auto* flag = vendortest::faceOf<IHvTransBoolean>(c, hv::kIID_TransBoolean);
        vendortest::CountingObserver watcher(c);
        world.facade.calls.clear();
        EXPECT_TRUE(flag->SetValue(2));
        EXPECT_EQ(flag->GetValue(), s.twoIsOn) << s.property;
        EXPECT_EQ(watcher.calls, 1) << s.property;
        EXPECT_TRUE(world.facade.calls.empty()) << s.property;
        world.releaseAll();
    }
}

TEST_F(IsoSwitches, AConfiguredListRuleReadsTheCameraAgain)
{
    world.modelBit = 64;
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    for (const Switch& s : kSwitches) {
        vendortest::useModelEntries({vendortest::entryWatching(
            s.row->capabilityId, 0x16, kHvTROVCapability_MovRecInCardStatus, {}, {{1, true}})});
        world.facade.properties[s.property].value = 0;
        auto* c = make(*s.row);
        ASSERT_NE(c, nullptr);
        world.facade.properties[s.property].value = 1;
        world.facade.calls.clear();
        world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
        EXPECT_TRUE(world.facade.called(s.read)) << s.property;
        EXPECT_TRUE(vendortest::faceOf<IHvTransBoolean>(c, hv::kIID_TransBoolean)->GetValue()) << s.property;
        world.releaseAll();
        world.sibling(kHvTROVCapability_MovRecInCardStatus).value = 0;
    }
}

} // namespace
