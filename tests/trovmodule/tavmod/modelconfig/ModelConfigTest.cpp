#include "CHVTrovConfigFileReadWrite.h"
#include "HvModuleLog.h"
#include "ModelNameToModelBit.h"
#include "../../common/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using logcapture::loggedAt;

std::vector<std::string>& logged() { return logcapture::lines(); }

bool wasLogged(const std::string& text)
{
    for (const std::string& line : logged())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Without the variable the paths are taken from the working folder.
fs::path sourceDir()
{
    const char* dir = std::getenv("SOLVANE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(".");
}

fs::path corpus(const char* name)
{
    return sourceDir() / "tests/trovmodule/tavmod/modelconfig/corpus" / name;
}

const char* kCapability = R"(<capability:Capture-17>
<description>0,17,"Capture"</description>
<defoperation:1></defoperation>
<allowedoperation:1></allowedoperation>
<observercapList>
</observercapList>
<observerenumcapList>
</observerenumcapList>
<updateCapList>
</updateCapList>
<detachobservercaplist>
</detachobservercaplist>
<observercombinecapList>
</observercombinecapList>
<DeviceCommand>0,0,0,0,0</DeviceCommand>
</capability>
)";

std::string model(const std::string& name, const std::string& head, const std::string& caps = kCapability)
{
    return "<model:" + name + ">\n" + head + "<caplist>\n" + caps + "</caplist>\n</model>\n";
}

std::string simple(const std::string& name, const std::string& version = "", int support = 0, int header = 512)
{
    std::string head = version.empty() ? "" : "<version>" + version + "</version>\n";
    head += "<support>" + std::to_string(support) + "</support>\n<lvheader>" + std::to_string(header) + "</lvheader>\n";
    return model(name, head);
}

class ModelConfig : public ::testing::Test {
protected:
    void SetUp() override
    {
        logged().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
    }
    void TearDown() override { hvlog::setOutput(nullptr, nullptr); }
};

} // namespace

TEST_F(ModelConfig, ReadsTheShippedFile)
{
    CHVTrovConfigFileReadWrite reader;
    reader.setFilePath(sourceDir() / "resources/data/TrovLayer.config");
    ASSERT_EQ(reader.Initialize(), 0);
    ASSERT_EQ(reader.models().size(), 4u); // Y 20, Default and the two further simulated models
    const TrovModelEntry& y20 = reader.models()[0];
    EXPECT_EQ(y20.name, "Y 20");
    EXPECT_EQ(y20.version, "V1.10");
    EXPECT_EQ(y20.modelBit, 1u);
    EXPECT_EQ(y20.support, 1);
    EXPECT_EQ(y20.liveViewHeaderSize, 512u);
    EXPECT_FALSE(y20.capabilities.empty());
    EXPECT_EQ(y20.capabilities[0].capId, 17u);
    EXPECT_EQ(y20.capabilities[0].description, "Capture");
    EXPECT_EQ(reader.models()[1].name, "Default");
    EXPECT_EQ(reader.models()[1].modelBit, kModelBitUnknown);

    reader.setConnectedCameraName("Y 20", "V1.10");
    EXPECT_EQ(reader.GetModelCapList().size(), y20.capabilities.size());
    EXPECT_EQ(reader.GetSupportLevel(), 1);
    EXPECT_TRUE(wasLogged("entry for Camera Y 20 version V1.10 found in TrovLayer.config"));
}

TEST_F(ModelConfig, ReadsEveryElement)
{
    CHVTrovConfigFileReadWrite reader;
    ASSERT_TRUE(reader.xml_Parser(readFile(corpus("rich.config"))));
    ASSERT_EQ(reader.models().size(), 1u);
    const TrovModelEntry& m = reader.models()[0];
    EXPECT_EQ(m.modelBit, 256u);
    EXPECT_EQ(m.support, 0);  // empty support element
    EXPECT_EQ(m.liveViewHeaderSize, 1024u);
    ASSERT_EQ(m.capabilities.size(), 1u);
    const TrovCapabilityEntry& c = m.capabilities[0];
    EXPECT_EQ(c.capId, 33050u);
    EXPECT_EQ(c.descriptionValue, 3u);
    EXPECT_EQ(c.descriptionId, 1234u);
    EXPECT_EQ(c.description, "White balance");
    ASSERT_EQ(c.resourceStrings.size(), 2u);
    EXPECT_EQ(c.resourceStrings[0].resourceValue, 1u);
    EXPECT_EQ(c.resourceStrings[0].marker, -1);
    EXPECT_EQ(c.resourceStrings[0].text, "Auto");
    EXPECT_EQ(c.resourceStrings[0].conditionCapId, 0u);
    EXPECT_EQ(c.resourceStrings[1].conditionCapId, 33041u);
    EXPECT_EQ(c.resourceStrings[1].conditionValue, 3);
    EXPECT_EQ(c.defaultOperation, 30u);
    EXPECT_EQ(c.allowedOperation, 22u);
    EXPECT_EQ(c.interval, 33100u);
    ASSERT_EQ(c.intervalPairs.size(), 2u);
    EXPECT_EQ(c.intervalPairs[0].first, 1u);
    EXPECT_EQ(c.intervalPairs[0].second, 25);
    ASSERT_EQ(c.observerRules.size(), 1u);
    const TrovObserverRule& o = c.observerRules[0];
    EXPECT_EQ(o.observedCapId, 33041u);
    EXPECT_TRUE(o.applicable);
    EXPECT_FALSE(o.enumChange);
    EXPECT_TRUE(o.operationCheck);
    ASSERT_EQ(o.valueOperationMap.size(), 2u);
    EXPECT_EQ(o.valueOperationMap[1].value, 2);
    EXPECT_TRUE(o.valueOperationMap[1].flag);
    EXPECT_TRUE(o.enumChangeMap.empty());
    ASSERT_EQ(c.enumObserverRules.size(), 1u);
    EXPECT_EQ(c.enumObserverRules[0].capId, 33060u);
    EXPECT_EQ(c.updateCapIds, std::vector<uint32_t>({33041}));
    EXPECT_EQ(c.detachCapIds, std::vector<uint32_t>({33060}));
    ASSERT_EQ(c.combineRules.size(), 1u);
    const TrovCombineRule& r = c.combineRules[0];
    EXPECT_EQ(r.capIds, std::vector<uint32_t>({33041, 33060}));
    EXPECT_TRUE(r.enumChange);
    ASSERT_EQ(r.valueOperationMap.size(), 2u);
    EXPECT_EQ(r.valueOperationMap[1].values, std::vector<int32_t>({3, 4}));
    EXPECT_TRUE(r.valueOperationMap[1].flag);
    ASSERT_EQ(r.resourceConversion.size(), 1u);
    EXPECT_EQ(r.resourceConversion[0].values, std::vector<int32_t>({1, 2, 3, 4}));
    EXPECT_FALSE(r.resourceConversion[0].flag);
    EXPECT_EQ(c.deviceCommand, 7u);
    EXPECT_EQ(c.deviceParam1, 1u);
    EXPECT_EQ(c.deviceParam3, 3u);
    EXPECT_EQ(c.deviceType, 9u);
}

TEST_F(ModelConfig, FileLevelCases)
{
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        size_t models;
        const char* logLine;
    };
    const std::string rich = readFile(corpus("rich.config"));
    const Case cases[] = {
        {"text without tags", "just some words\n", true, 0, nullptr},
        {"markup outside a block", "<!-- note -->\n" + simple("A"), false, 0, "Model not found."},
        {"no model end", "<model:A>\n<support>1</support>", false, 0, "Model end not found."},
        {"blocks not separated", simple("A").substr(0, simple("A").size() - 1) + simple("B"), false, 1, "Model not found."},
        {"blocks separated by a line break", simple("A") + simple("B"), true, 2, nullptr},
        {"commentary between elements", model("A", "some words\n<support>1</support>\nmore\n<lvheader>512</lvheader>\n"),
         true, 1, nullptr},
        {"header size 0", simple("A", "", 0, 0), false, 0, "lvheader size is 0 for model name = A"},
        {"empty model name", simple(""), false, 0, "Invalid Model."},
        {"third block fails", simple("A") + simple("B") + "<model:C>\n<support>1</support>\n</model>\n", false, 2,
         "<lvheader> not found."},
        {"wrong version end tag is only logged", model("A", "<version>V1</versionx>\n<support>1</support>\n<lvheader>512</lvheader>\n"), true, 1,
         "version end tag not found model name = A"},
        {"unknown element", model("A", "<support>1</support>\n<lvheader>512</lvheader>\n<extra/>\n"), false, 0,
         "caplist not found."},
        {"blank inside defoperation",
         model("A", "<support>1</support>\n<lvheader>512</lvheader>\n",
               std::string(kCapability).replace(std::string(kCapability).find("<defoperation:1>") + 16, 0, " ")),
         false, 0, "defoperation end tag not found for CapId 17"},
        {"one id in a combined rule",
         model("A", "<support>1</support>\n<lvheader>512</lvheader>\n",
               std::string(kCapability)
                   .replace(std::string(kCapability).find("</observercombinecapList>"), 0,
                            "<observercombinecap:ExposureMode-33041>\n")),
         false, 0, "Invalid entry in observercombinecap Main CapId = 17"},
        {"empty interval number",
         model("A", "<support>1</support>\n<lvheader>512</lvheader>\n",
               std::string(kCapability)
                   .replace(std::string(kCapability).find("<observercapList>"), 0, "<interval:I-5>(,25)</interval>\n")),
         false, 0, "interval end not found for CapId 17"},
        {"rich file", rich, true, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logged().clear();
        CHVTrovConfigFileReadWrite reader;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(reader.xml_Parser(c.text), c.ok);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        // A read that succeeds tells its duration on standard output.
        EXPECT_EQ(std::regex_match(printed, std::regex("InitializeSDK Execution duration: [0-9]+\n")), c.ok)
            << printed;
        EXPECT_EQ(reader.models().size(), c.models);
        if (c.logLine) {
            EXPECT_TRUE(wasLogged(c.logLine));
        }
    }
}

TEST_F(ModelConfig, MissingAndEmptyFilesFail)
{
    CHVTrovConfigFileReadWrite reader;
    reader.setFilePath(fs::temp_directory_path() / "missing-TrovLayer.config");
    EXPECT_EQ(reader.Initialize(), 1);
    EXPECT_TRUE(wasLogged("TrovLayer config not found."));

    const fs::path empty = fs::temp_directory_path() / "empty-TrovLayer.config";
    std::ofstream(empty).close();
    reader.setFilePath(empty);
    EXPECT_EQ(reader.Initialize(), 1);

    const fs::path words = fs::temp_directory_path() / "words-TrovLayer.config";
    std::ofstream(words) << "no tags at all";
    reader.setFilePath(words);
    EXPECT_EQ(reader.Initialize(), 0);
    EXPECT_TRUE(reader.models().empty());
}

TEST_F(ModelConfig, Selection)
{
    CHVTrovConfigFileReadWrite reader;
    EXPECT_EQ(reader.GetLiveViewHeaderSize(), 512u);
    EXPECT_EQ(reader.GetSupportLevel(), 0);
    EXPECT_TRUE(reader.GetModelCapList().empty());

    const std::string text = simple("Y 20", "", 3, 384) + simple("Y 20", "FU1", 5, 1024) +
                             simple("Y 20", "FU1", 6, 512) + simple("Default", "", 7, 384);
    ASSERT_TRUE(reader.xml_Parser(text));

    reader.setConnectedCameraName("Y 20", "FU1");  // the first of two equal entries
    EXPECT_EQ(reader.GetSupportLevel(), 5);
    EXPECT_EQ(reader.GetLiveViewHeaderSize(), 1024u);
    const std::vector<TrovCapabilityEntry>& first = reader.GetModelCapList();
    EXPECT_EQ(first.size(), 1u);

    reader.setConnectedCameraName("Y 20", "FU2");  // no version matches: Default
    EXPECT_EQ(reader.GetSupportLevel(), 7);
    EXPECT_EQ(reader.GetLiveViewHeaderSize(), 384u);
    EXPECT_TRUE(wasLogged(",Default Model from TrovLayer.config selected"));
    EXPECT_EQ(first.size(), 1u);  // an earlier reference stays valid

    reader.setConnectedCameraName("Y 20", "");  // an entry without version matches the empty version
    EXPECT_EQ(reader.GetSupportLevel(), 3);
    std::string name, version;
    reader.GetConnectedCameraNameAndVersion(name, version);
    EXPECT_EQ(name, "Y 20");
    EXPECT_EQ(version, "");

    CHVTrovConfigFileReadWrite noDefault;
    ASSERT_TRUE(noDefault.xml_Parser(simple("W80", "", 9, 1024)));
    noDefault.setConnectedCameraName("W80", "");
    noDefault.setConnectedCameraName("Other", "1.0");  // replaces the whole selection
    EXPECT_TRUE(noDefault.GetModelCapList().empty());
    EXPECT_EQ(noDefault.GetLiveViewHeaderSize(), 512u);
    EXPECT_EQ(noDefault.GetSupportLevel(), 0);
    // The four selection lines are information, level 2, category 6.
    EXPECT_TRUE(loggedAt("2 6 ", "Default Model entry not found in TrovLayer.config."));
    EXPECT_TRUE(loggedAt("2 6 ", "entry for Camera Other version 1.0 not found in TrovLayer.config"));
    EXPECT_TRUE(loggedAt("2 6 ", "entry for Camera W80 version  found in TrovLayer.config"));
}

TEST(ModelBit, Table)
{
    struct Case {
        const char* name;
        const char* version;
        uint32_t bit;
    };
    const Case cases[] = {
        {"Y 20", "V1.10", 1}, {"y 20", "FU1", 2}, {"Y 20", "FU2", 4},   {"Y20", "", 64},     {"Y 10", "", 8},
        {"Y 10", "FU1", 16},  {"y 10", "FU2", 32}, {"Y10", "FU1", 64},  {"Y5", "", 128},     {"w 71", "", 256},
        {"W80", "x", 512},    {"y1", "", 1024},    {"Y10_2", "", 2048}, {"y 20_2", "", 4096}, {"y40", "", 8192},
        {"M7304", "", 8192},  {"M7305", "", 16384}, {"Y rt", "", 16384}, {"Y RT ", "", 64},  {"", "", 64},
    };
    for (const Case& c : cases) {
        uint32_t bit = 0;
        ModelNameToModelBit(c.name, c.version, bit);
        EXPECT_EQ(bit, c.bit) << c.name << " / " << c.version;
    }
}
