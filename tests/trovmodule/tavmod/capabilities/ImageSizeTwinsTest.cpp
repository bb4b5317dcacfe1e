// The RAW and second-slot picture sizes: each reads and writes its own
// camera property, and a refresh that changes only the operations is event
// 267 from the RAW size (which does not watch the visibility) but event 4
// from the second-slot size.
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

struct Size {
    const HvCapabilityIdentity& row;
    const char* property;
    const char* read;
    const char* write;
    uint32_t operationsOnlyEvent;
};
const Size kSizes[] = {
    {kHvClassCHvCapRawImageSize, "DeviceRawImageSize", "GetRawImageSize", "SetRawImageSize", 267},
    {kHvClassCHvCapSlot2JpegImageSize, "DeviceSlot2JpegImageSize", "GetSlot2JpegImageSize", "SetSlot2JpegImageSize",
        4},
};

class ImageSizeTwins : public vendortest::WorldTest {
protected:
    IHvCapability* size(const Size& s, std::vector<int32_t> list, int32_t value, uint32_t operations = 0x1E)
    {
        TrovCapabilityEntry entry = vendortest::modelEntry(s.row.capabilityId);
        entry.defaultOperation = operations;
        vendortest::useModelEntries({entry});
        auto& camera = world.facade.properties[s.property];
        camera.enumValues = std::move(list);
        camera.value = value;
        return make(s.row);
    }
    static IHvTransInteger* face(IHvCapability* c)
    {
        void* p = nullptr;
        c->QueryInterface(hv::kIID_TransInteger, &p);
        static_cast<IHvTransInteger*>(p)->Release(); // the source holds it
        return static_cast<IHvTransInteger*>(p);
    }
};

TEST_F(ImageSizeTwins, EachReachesItsOwnProperty)
{
    for (const Size& s : kSizes) {
        auto* c = size(s, {3, 4, 5}, 4);
        ASSERT_NE(c, nullptr) << s.property;
        uint32_t index = 9;
        EXPECT_EQ(vendortest::packedTexts(c, &index).size(), 3u) << s.property;
        EXPECT_EQ(index, 1u) << s.property;
        ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {2}), nullptr),
            hv::kOpDone);
        EXPECT_EQ(world.facade.lastCommands[s.write].lValue, 5) << s.property;
        EXPECT_EQ(face(c)->GetValue(), 5u) << s.property;
        EXPECT_EQ(world.facade.lastCommands.count("SetImageSize"), 0u) << s.property;

        world.facade.failures[s.read] = hv::kErrDeviceLost;
        EXPECT_FALSE(face(c)->SetValue(0)) << s.property;
        world.facade.failures.clear();
        world.releaseAll();
    }
}

// The second-slot size traces the value and count of each read; the RAW
// size writes no such line.
TEST_F(ImageSizeTwins, OnlyTheSecondSlotTracesItsRead)
{
    for (const Size& s : kSizes) {
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        ASSERT_NE(size(s, {3, 4, 5}, 4), nullptr) << s.property;
        hvlog::setOutput(nullptr, nullptr);
        const bool traced = logcapture::loggedAt("1 2 ", " ImageSizeSlot2[Current] :  4 lEnumCount = 3");
        EXPECT_EQ(traced, &s.row == &kHvClassCHvCapSlot2JpegImageSize) << s.property;
        world.releaseAll();
    }
}

TEST_F(ImageSizeTwins, RefreshReportsTheOperationsAsEachTwinDoes)
{
    for (const Size& s : kSizes) {
        // Configured without the set: the first refresh gives it back.
        auto* c = size(s, {0, 1}, 1, 0x1A);
        ASSERT_NE(c, nullptr) << s.property;
        auto& camera = world.facade.properties[s.property];
        struct Step {
            std::vector<int32_t> list;
            int32_t value;
            std::vector<Event> events;
        };
        const Step steps[] = {
            {{0, 1}, 1, {{s.operationsOnlyEvent, s.row.capabilityId}}},
            // One size left: a change of the list.
            {{1}, 1, {{4, s.row.capabilityId}}},
            {{1, 2}, 2, {{4, s.row.capabilityId}}},
            {{1, 2}, 1, {{6, s.row.capabilityId}}},
            {{1, 2}, 1, {}},
        };
        for (const Step& step : steps) {
            camera.enumValues = step.list;
            camera.value = step.value;
            world.sink.events.clear();
            EXPECT_TRUE(face(c)->SetValue(0)) << s.property;
            EXPECT_EQ(world.sink.events, step.events) << s.property << " " << step.list.size() << " " << step.value;
        }
        world.releaseAll();
    }
}

} // namespace
