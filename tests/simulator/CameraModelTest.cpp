/*
 * Checks that the shipped camera model parses, that broken texts throw, and that a model is
 * located by plain name or full path. Most broken texts are the shipped one with a single
 * replacement.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SimTestSupport.h"

namespace {

std::string shippedModel()
{
    std::ifstream in(simtest::sourceDir() + "/simulator/models/Y20.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first match only. A missing match fails the test, since the unchanged model would
// otherwise parse and hide that the case tests nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(SimulatorCameraModel, ShippedModelReads)
{
    const sim::CameraModel m = sim::CameraModel::parse(shippedModel());
    EXPECT_EQ(m.identity.model, "Y 20");
    EXPECT_EQ(m.liveView.headerSize, 512u);
    ASSERT_TRUE(m.vendorCodes.count(9));
    const sim::PropertyModel* shutter = nullptr;
    for (const sim::PropertyModel& p : m.properties)
        if (p.code == 0xD100)
            shutter = &p;
    ASSERT_NE(shutter, nullptr);
    EXPECT_EQ(shutter->dataType, 6);
    // Type 6 is the unsigned 32-bit type of PTP; the value is held in 64 bits, so all bits set
    // reads as 4294967295, not -1.
    EXPECT_EQ(std::get<std::int64_t>(shutter->values.back()), 0xFFFFFFFF);
}

TEST(SimulatorCameraModel, MalformedModelsAreRefusedWithAReason)
{
    const std::string good = shippedModel();
    const std::string cases[] = {
        "",
        "{",
        replaced(good, "\"headerSize\": 512", "\"headerSize\": 600"),
        replaced(good, "\"type\": \"UINT16\"", "\"type\": \"UINT12\""),
        replaced(good, "\"code\": \"0x5003\"", "\"code\": \"0x50zz\""),
        replaced(good, "\"default\": \"8256x5504\"", "\"default\": 5"),
        replaced(good, "\"manufacturer\"", "\"maker\""),
    };
    for (const std::string& text : cases)
        EXPECT_THROW(sim::CameraModel::parse(text), std::runtime_error) << text.substr(0, 40);
}

TEST(SimulatorCameraModel, LocatesModelsByNameOnly)
{
    EXPECT_EQ(sim::CameraModel::locate("Y20").filename(), "Y20.json");
    // Separators, blanks and the empty name are refused, as is a well-formed name without a model.
    for (const char* bad : {"../Y20", "Y20/..", "", "no-such-model", "a b"})
        EXPECT_THROW(sim::CameraModel::locate(bad), std::runtime_error) << bad;
    EXPECT_EQ(sim::CameraModel::locate("/some/where/m.json"), "/some/where/m.json");
}

} // namespace
