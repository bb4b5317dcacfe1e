// Face detection: the built-in list where the model layer names none, the
// configured default and "off" as the default, camera values outside the list.
#include <gtest/gtest.h>

#include "CHvCapEnumeration.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::FakeSource;

class FaceDetection : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvTROVCapability_FaceDetection, 0x1E}});
    }
    tagHvTROVEnum get(IHvCapability* c)
    {
        tagHvTROVEnum record{};
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        return record;
    }

    vendortest::Property& camera = world.facade.properties["DeviceFaceDetection"];
};

TEST_F(FaceDetection, BuiltInListAndValuesOutsideIt)
{
    camera.value = 2;
    auto* c = world.ready(kHvClassCHvCapFaceDetection);
    ASSERT_NE(c, nullptr);
    tagHvTROVEnum record = get(c);
    EXPECT_EQ(record.ulCount, 4u);
    EXPECT_EQ(record.ulIndex, 2u);
    camera.value = 7;
    record = get(c);
    EXPECT_EQ(record.ulIndex, 0u) << "the default";
    EXPECT_EQ(dynamic_cast<CHvCapEnumeration*>(c)->GetValue(), 0u);
}

TEST_F(FaceDetection, ConfiguredDefaultIsCurrentUntilTheCameraAnswers)
{
    vendortest::useConfiguredList(kHvTROVCapability_FaceDetection, {1, 0, 2}, 2);
    world.facade.failures["GetFaceDetection"] = hv::kErrUnexpected;
    auto* c = world.ready(kHvClassCHvCapFaceDetection);
    ASSERT_NE(c, nullptr) << "a failed first read does not fail the start";
    auto* list = dynamic_cast<CHvCapEnumeration*>(c);
    EXPECT_EQ(list->currentIndex(), 2u);
    EXPECT_EQ(list->defaultIndex(), 1u) << "the index of 0";
}

TEST_F(FaceDetection, ConfiguredListWithoutOffKeepsItsDefaultInside)
{
    vendortest::useConfiguredList(kHvTROVCapability_FaceDetection, {5, 6}, 6);
    camera.value = 9;
    auto* c = world.ready(kHvClassCHvCapFaceDetection);
    ASSERT_NE(c, nullptr);
    const tagHvTROVEnum record = get(c);
    EXPECT_EQ(record.ulDefaultIndex, 1u);
    EXPECT_EQ(record.ulIndex, 1u);
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpDone);
    EXPECT_EQ(camera.value, 5);
}

} // namespace
