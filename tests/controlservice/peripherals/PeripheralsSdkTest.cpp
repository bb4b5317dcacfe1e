/*
 * Runs the SDK's public calls on the peripheral components: config files, log, shared client list
 * and image saving. The fixture installs these components, and a test then initializes, connects
 * and mostly reports a camera by name and version through NotifyConnectedCamera. That reported
 * name, not the connection alone, selects the model entry, the range-value section and the support
 * answers that the tests check. The client list lives in System V shared memory outside the
 * process, so the fixture removes it after each test.
 */
#include "SdkTestSupport.h"

#include "CHVConfigFileReadWrite.h"
#include "CHVControlService.h"
#include "CHVLogFileReadWrite.h"
#include "CHVSharedMemoryAccess.h"
#include "CHVTrovConfigFileReadWrite.h"
#include "CSLConstants.h"
#include "CSLPeripherals.h"
#include "CSLPeripheralComponents.h"
#include "ComponentRegistry.h"
#include "ImageSaver.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the path from today's local date, with the year counted from 1900 and the month from 0 as
// the C library delivers them.
fs::path todaysLog()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    return CHVLogFileReadWrite::LogFolder() /
           CHVLogFileReadWrite::LogFileName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Returns a copy, so a test has to call it again to see a change. Without a list component the
// answer is empty too, which is what the check after FreeSDK sees.
std::vector<ClientListEntry> clientList()
{
    ComponentRef<CHVSharedMemoryAccess> list(csl::kCidSharedMemoryAccess);
    return list ? list->Entries() : std::vector<ClientListEntry>();
}

class PeripheralsSdk : public csltest::SdkTest {
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        // The log does not create its folder; without this it would stay off and the checks on its
        // text would fail.
        fs::create_directories(CHVLogFileReadWrite::LogFolder());
        csl::installPeripheralComponents();
    }
    void TearDown() override
    {
        SdkTest::TearDown();
        // The client list outlives its processes; this test's goes with it.
        const int id = ::shmget(ClientListKeys::fromEnvironment().clientList, 0, 0);
        // Without a create flag, shmget only looks for an existing segment, and a negative id
        // means there is none to remove.
        if (id >= 0)
            ::shmctl(id, IPC_RMID, nullptr);
    }
};

} // namespace

TEST_F(PeripheralsSdk, TheLayerRunsOnThePeripheralComponents)
{
    ASSERT_EQ(initialize(), 0);
    // Each id must lead to an object of the expected class, not just to some registered component.
    EXPECT_NE(getComponentAs<CHVConfigFileReadWrite>(csl::kCidConfigFileReadWrite), nullptr);
    EXPECT_NE(getComponentAs<CHVTrovConfigFileReadWrite>(csl::kCidTrovConfigFileReadWrite), nullptr);
    EXPECT_NE(getComponentAs<CHVLogFileReadWrite>(csl::kCidLogFileReadWrite), nullptr);

    auto entries = clientList();
    ASSERT_EQ(entries.size(), 1u);
    // The process is listed as soon as the SDK is initialized; its camera is added after the
    // connection.
    EXPECT_EQ(entries[0].processId, ::getpid());

    ASSERT_EQ(connect(), 0);
    // The model layer's selection lines are information (level 2).
    ASSERT_EQ(SetLoggingLevel(2), 0);
    // What the facade reports when it opens the camera.
    NotifyConnectedCamera(csltest::kCameraId, "XXY40", "1.00");
    entries = clientList();
    ASSERT_EQ(entries.size(), 1u);
    // Reporting the camera fills in the existing entry of this process and does not add a second
    // one.
    EXPECT_EQ(entries[0].deviceId, static_cast<int32_t>(csltest::kCameraId));
    std::string name, version;
    getComponentAs<CHVTrovConfigFileReadWrite>(csl::kCidTrovConfigFileReadWrite)
        ->GetConnectedCameraNameAndVersion(name, version);
    EXPECT_EQ(name, "XXY40");
    EXPECT_EQ(version, "1.00");
    // The shipped model layer has no entry for it: its "Default" entry is used.
    EXPECT_EQ(csl::peripherals().liveViewHeaderSize(), std::optional<uint32_t>(512u));
    // Level 0 belongs to a camera without a section in the range-value file; a listed one gets 1
    // in RangeValuesOfTheConnectedCamera.
    EXPECT_EQ(csl::peripherals().supportLevel(), 0);

    EXPECT_EQ(SetLoggingLevel(1), 0);
    // The public call has to reach the same log instance that writes the messages.
    EXPECT_EQ(CHVLogFileReadWrite::instance()->GetLogLevel(), 1);
    EXPECT_EQ(SetLoggingLevel(2), 0);

    EXPECT_EQ(FreeSDK(), 0);
    EXPECT_TRUE(clientList().empty());  // the list component went with the service
    const std::string log = readFile(todaysLog());
    EXPECT_NE(log.find("\"SYSTEM\""), std::string::npos);
    // The line was written when the camera was reported, while level 2 was active. The double
    // blanks come from the log, which adds one before each value.
    EXPECT_NE(log.find("entry for Camera  XXY40 version  1.00 not found in TrovLayer.config"), std::string::npos);
}

// Full support goes by the name the model layer was told, also for a camera
// that the range-value file does not list.
TEST_F(PeripheralsSdk, FullSupportGoesByTheModelLayersCameraName)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    struct Case {
        const char* name;
        const char* version;
        int32_t expected;
    };
    // "y40" counts in lower case and with version 9.99, so neither case nor version decides.
    // "XXY40" does not, so containing the name is not enough.
    for (const Case& c : {Case{"y40", "9.99", 1}, Case{"Y 20", "V9.99", 1}, Case{"XXY40", "1.00", 0}}) {
        NotifyConnectedCamera(csltest::kCameraId, c.name, c.version);
        // supportLevel is 0 for all three while IsDeviceFullSupport differs, which shows that the
        // two answers have different sources.
        EXPECT_EQ(csl::peripherals().supportLevel(), 0) << c.name;
        EXPECT_EQ(IsDeviceFullSupport(), c.expected) << c.name;
    }
}

TEST_F(PeripheralsSdk, RangeValuesOfTheConnectedCamera)
{
    // The fake camera gets its identity before initialize and connect, so the connection already
    // finds it under this name.
    fakemodule::world().cameras[0].name = "Y 20";
    fakemodule::world().cameras[0].version = "V1.10";
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    NotifyConnectedCamera(csltest::kCameraId, "Y 20", "V1.10");
    // "Default" stands for the connected camera, which has a section of its own.
    std::unique_ptr<RangeValueResult> own(csl::getCapabilityValues("Default", "common", 33045));
    ASSERT_TRUE(own);
    // The request names "common", but the answer comes from the camera's own section, which is
    // listed under version V1.10.
    EXPECT_EQ(static_cast<const RangeValueRange*>(own->values)->lowest, -3);
    // The shipped section carries the camera's own white-balance list.
    std::unique_ptr<RangeValueResult> own_list(csl::getCapabilityValues("Default", "common", 33048));
    ASSERT_TRUE(own_list);
    EXPECT_EQ(static_cast<const RangeValueIntList*>(own_list->values)->size(), 11u);
    std::unique_ptr<RangeValueResult> typed(csl::getCapabilityValues("Type23", "common", 33048));
    ASSERT_TRUE(typed);
    EXPECT_EQ(static_cast<const RangeValueIntList*>(typed->values)->size(), 11u);
    // An unknown id and a null section name both give a null pointer, not an empty result.
    EXPECT_EQ(csl::getCapabilityValues("Type23", "common", 1), nullptr);
    EXPECT_EQ(csl::getCapabilityValues(nullptr, "common", 33045), nullptr);

    // The list comes back untyped, so this cast has to name exactly the vector type that the model
    // layer uses.
    auto* list = static_cast<std::vector<TrovCapabilityEntry>*>(csl::getModelCapList());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->empty());
    // This name and version have a section in the range-value file, hence level 1.
    EXPECT_EQ(csl::peripherals().supportLevel(), 1);
}

namespace {

// Lowest value of a range answer, or a mark for no answer / no range.
int32_t lowestOf(const char* section, uint32_t capabilityId)
{
    // getCapabilityValues hands over a raw pointer that the caller has to delete, which the
    // unique_ptr does on each return.
    std::unique_ptr<RangeValueResult> answer(csl::getCapabilityValues(section, "common", capabilityId));
    if (!answer)
        return -1000;
    // Only kind 5 is read as a range. The mark -2000 keeps an answer of another kind apart from
    // -1000 for no answer, and neither is a lowest value used in the tests.
    return answer->kind == 5 ? static_cast<const RangeValueRange*>(answer->values)->lowest : -2000;
}

} // namespace

TEST_F(PeripheralsSdk, AListedCameraIsAnsweredFromItsOwnSectionAlone)
{
    fakemodule::world().cameras[0].name = "Y 20";
    fakemodule::world().cameras[0].version = "V1.10";
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    // Loads known text into the component the running SDK uses. The lowest values differ, so a
    // number names its section: -18 and -9 are Default, -3 is Y 20 and -5 is Type23.
    ASSERT_EQ(getComponentAs<CHVConfigFileReadWrite>(csl::kCidConfigFileReadWrite)
                  ->ParseText("<model:Default>\n<version:common>\n"
                              "<capability-33045><value:range>-18,18,1</value></capability>\n"
                              "<capability-33046><value:range>-9,9,1</value></capability>\n"
                              "</version>\n</model>\n"
                              "<model:Y 20>\n<version:V1.10>\n"
                              "<capability-33045><value:range>-3,3,1</value></capability>\n"
                              "</version>\n</model>\n"
                              "<model:Type23>\n<version:common>\n"
                              "<capability-33046><value:range>-5,5,1</value></capability>\n"
                              "</version>\n</model>\n"),
              0);
    // Has to equal the mark that lowestOf returns for no answer.
    const int32_t none = -1000;
    struct Case {
        const char* name;
        const char* version;
        bool disconnected;
        const char* section;
        uint32_t capabilityId;
        int32_t lowest;
    };
    // The disconnected case has to stay last, because the loop does not connect again after it.
    for (const Case& c : {
             // The camera's section answers, and lacks 33046: no answer.
             Case{"Y 20", "V1.10", false, "Default", 33045, -3},
             Case{"Y 20", "V1.10", false, "Default", 33046, none},
             // Other sections are asked as named.
             Case{"Y 20", "V1.10", false, "Type23", 33046, -5},
             // A firmware the file does not list keeps "Default".
             Case{"Y 20", "V9.99", false, "Default", 33045, -18},
             Case{"Y 20", "V9.99", false, "Default", 33046, -9},
             // Without a connected camera "Default" is itself.
             Case{"Y 20", "V1.10", true, "Default", 33045, -18},
         }) {
        // The camera is reported even in the disconnected case, so the check shows that
        // disconnecting ends the redirection of "Default".
        NotifyConnectedCamera(csltest::kCameraId, c.name, c.version);
        if (c.disconnected) {
            ASSERT_EQ(DisconnectDevice(), 0);
        }
        EXPECT_EQ(lowestOf(c.section, c.capabilityId), c.lowest)
            << c.version << " " << c.section << " " << c.capabilityId << (c.disconnected ? " disconnected" : "");
    }
}

TEST_F(PeripheralsSdk, ImagesAreSavedThroughTheService)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    const fs::path folder = fs::temp_directory_path() / "saved";
    fs::create_directories(folder);
    ASSERT_EQ(SetImageVideoSavePath(folder.c_str(), ""), 0);
    // The saved file's name is built from this one: "Image" becomes SImage.001.jpg below.
    controlService()->setCurrentImageOriginalName("Image");

    csl::DataAccumulator accumulator(5);
    const std::string jpeg(2048, 'j');
    // The picture has 2048 bytes and arrives in two calls of 1024 bytes, both with this same
    // description. The accumulator joins the halves.
    tagHvTROVFileDataInfo info {kHvTROVDataKind_File | kHvTROVDataKind_Image, 1, 2048, 0, 1024};
    EXPECT_EQ(csl::CSImageDataProc(&accumulator, &info, const_cast<char*>(jpeg.data()), 0, 0, 0), 0);
    EXPECT_EQ(csl::CSImageDataProc(&accumulator, &info, const_cast<char*>(jpeg.data() + 1024), 0, 0, 0), 0);
    // The file is read only after the saved event has arrived, since it may not be complete when
    // the second call returns.
    EXPECT_TRUE(csltest::waitFor([](csltest::ClientLog&) { return csltest::hasEvent(kHvTROVEvent_ImageSaved); }));
    EXPECT_EQ(readFile(folder / "SImage.001.jpg"), jpeg);

    // Without an accumulator there is nowhere to collect the data, so the call reports failure and
    // does not use the pointer.
    EXPECT_EQ(csl::CSImageDataProc(nullptr, &info, const_cast<char*>(jpeg.data()), 0, 0, 0), csl::kImageNotWritten);
}
