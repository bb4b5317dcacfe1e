// The module's object tree (module, source, item, image) over the real
// facade, the device controller and the simulated camera, on both roads: a
// picture taken on the camera is announced as an item, and its image reaches
// the client's data procedure block by block, complete.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "CHvCapBoolean.h"
#include "CHvQK2DeviceControl.h"
#include "HvFactoryTestSeam.h"
#include "HvTROVSdk.h"
#include "HvTrovConstants.h"
#include "SimulatedCameraRoad.h"
#include "TransportTestSupport.h"
#include "TrovModelConfig.h"

using namespace transporttest;

namespace {

// Holds (event, datum) pairs in order of arrival. The list and the other globals here outlive a
// single test, so SetUp clears those the tests search or append to.
std::vector<std::pair<uint32_t, uint64_t>> g_events;
std::string g_savedName; // the saved event's text lives only during the call
void recordEvent(void*, uint32_t event, uint64_t datum)
{
    g_events.emplace_back(event, datum);
    if (event == kHvTROVEvent_ImageSaved) {
        g_savedName = reinterpret_cast<const char*>(datum);
    }
}
// Installed on the module object, so that g_events holds just what the source and the image report
// through recordEvent.
void ignoreEvent(void*, uint32_t, uint64_t) {}

// Grows with each block. g_kind and g_total are overwritten each time and so end with the values
// of the last block.
std::vector<uint8_t> g_image;
uint32_t g_kind = 0;
uint32_t g_total = 0;
// Appends one block. The record is copied out of the untyped pointer first, because its
// ulChunkLength says how many bytes of data belong to this call. Blocks are joined in order of
// arrival without looking at an offset: blocks of 4096 and 1000 bytes leave 5096 bytes in g_image.
int32_t recordData(void*, void* info, void* data, uint32_t, uint32_t, uint32_t)
{
    tagHvTROVFileDataInfo record{};
    std::memcpy(&record, info, sizeof record);
    g_kind = record.ulDataKind;
    g_total = record.ulTotalLength;
    const auto* bytes = static_cast<const uint8_t*>(data);
    g_image.insert(g_image.end(), bytes, bytes + record.ulChunkLength);
    return 0;
}

// An entry here is what ends the wait in acquire(), so the list has to be empty when an
// acquisition starts.
std::vector<int32_t> g_results;
void recordCompletion(tagHvTROVObject*, uint32_t, uint32_t, uint32_t, void*, uint64_t, int32_t result)
{
    g_results.push_back(result);
}

// The image object's RAW/JPEG status is a vendor class outside this test.
bool stubRawJpegStatus(int32_t classId, uint32_t iid, void** out, int32_t* result)
{
    // Returning false means the stub made nothing for this class id, and neither out nor result is
    // written.
    if (classId != 0x1512B) {
        return false;
    }
    // Its reads and writes report success without touching the value, which is enough for an image
    // object that merely needs the status to exist.
    class Status : public CHvCapBoolean {
    public:
        bool Initialize() override
        {
            setIdentity(0x81B5, 1, hv::kOpGet, 1009);
            return true;
        }
        bool ReadValue(IHvUnknown**) override { return true; }
        bool WriteValue(IHvUnknown**) override { return true; }
    };
    *result = (new Status())->QueryInterface(iid, out);
    return true;
}

std::vector<TrovCapabilityEntry> g_noConfiguredCapabilities;
// Gives out the address of the global list, not a copy, so a test changes what the model lists by
// assigning to the vector before it opens the source.
void* modelCapabilities() { return &g_noConfiguredCapabilities; }

// Runs each test once per road. The tree is opened from the top down, module, source, item and
// image, each record being filled by an open command on its parent. A controller held by the test
// itself, helper, lists the camera and releases its shutter, while the picture is fetched through
// the module's objects.
class ModuleOverDevice : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override
    {
        // Closing a session whose model lists the folder capability waits out
        // the driver's full wait today; keep that wait short here.
        ::setenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS", "3000", 1);
        std::string error;
        ASSERT_TRUE(camera.start(error)) << error;
        // The factory stub and the model callbacks are in place before the module is opened, and
        // TearDown takes them away after the last object is closed.
        hvSetFactoryOverrideForTesting(&stubRawJpegStatus);
        setModelCallbacks(&modelCapabilities, nullptr, nullptr);
        g_events.clear();
        g_image.clear();
        g_results.clear();
        g_savedName.clear();
        g_noConfiguredCapabilities.clear();
        // The module entry opens the controller with 1; so does this helper.
        helper = new CHvQK2DeviceControl();
        helper->AddRef();
        helper->SetOpenParam(1);
        ASSERT_EQ(TROVEntryPointE(nullptr, hv::kCmdOpen, 0, hv::kDataObject, &module, nullptr, 0), 0);
        tagHvTROVCallback events{reinterpret_cast<HvTROVGenericProc>(&ignoreEvent), nullptr};
        ASSERT_EQ(run(&module, hv::kCmdSet, 3, hv::kDataCallback, &events), 0);
    }
    // Closes children before their parents, the reverse of the order of opening. A null pObject
    // marks a record that was never opened or that a test has closed and zeroed, so this also
    // works after a SetUp or a test that stopped halfway. The controller's process state is reset
    // last, once the objects and the helper have been let go, so that the next road does not start
    // with it.
    void TearDown() override
    {
        for (tagHvTROVObject* object : {&image, &item, &source, &module}) {
            if (object->pObject != nullptr) {
                TROVEntryPointE(object, hv::kCmdClose, 0, 0, nullptr, nullptr, 0);
            }
        }
        if (helper != nullptr) {
            helper->Release();
        }
        setModelCallbacks(nullptr, nullptr, nullptr);
        hvSetFactoryOverrideForTesting(nullptr);
        CHvQK2DeviceControl::resetProcessState();
    }
    // Sends a command without a completion procedure, so the return value is the whole answer; the
    // tests take 0 as success.
    int32_t run(tagHvTROVObject* record, uint32_t command, uint32_t parameter, uint32_t dataType, void* data)
    {
        return TROVEntryPointE(record, command, parameter, dataType, data, nullptr, 0);
    }
    int32_t firstSource()
    {
        // The lambda has the module enumerate its children and answers true whatever that command
        // returns. Success is judged by the id alone, which openNewImage requires to be 0 or more.
        return firstListedSource(helper, [&] {
            run(&module, hv::kCmdEnumChildren, 0, 0, nullptr);
            return true;
        });
    }

    SimulatedCamera camera{GetParam()};
    CHvQK2DeviceControl* helper = nullptr;
    tagHvTROVObject module{};
    tagHvTROVObject source{};
    tagHvTROVObject item{};
    tagHvTROVObject image{};
    // Image size in bytes as the image object reports it, filled in by openNewImage. The tests
    // measure the delivered data or the saved file against it.
    uint32_t stored = 0;
    // Kept for a test that takes another picture after openNewImage; -1 until a source has been
    // found.
    int32_t sourceId = -1;

    void openNewImage();
    bool acquire();
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Roads, ModuleOverDevice, ::testing::Values(Road::PtpIp, Road::Usb),
                         &roadName);

// Opens the camera, takes a picture on it and opens the announced image.
void ModuleOverDevice::openNewImage()
{
    const int32_t id = firstSource();
    ASSERT_GE(id, 0) << "the simulated camera is listed";
    sourceId = id;
    ASSERT_EQ(run(&module, hv::kCmdOpen, static_cast<uint32_t>(id), hv::kDataObject, &source), 0);
    // The recorder has to be on the source before the picture is taken, since the wait below finds
    // the new item by searching g_events.
    tagHvTROVCallback events{reinterpret_cast<HvTROVGenericProc>(&recordEvent), nullptr};
    ASSERT_EQ(run(&source, hv::kCmdSet, 3, hv::kDataCallback, &events), 0);
    char name[256] = {};
    ASSERT_EQ(run(&source, hv::kCmdGet, 9, hv::kDataText, name), 0);
    EXPECT_STRNE(name, "");

    DevCommand shot{};
    shot.lSourceID = id;
    ASSERT_TRUE(helper->TakePicture(&shot));
    uint64_t itemId = 0;
    // Each turn has the source check for events, then looks for event 0, whose datum is the item's
    // id. The first one found wins, which is unambiguous here because SetUp emptied the list.
    ASSERT_TRUE(pumpUntil(
        [&] {
            uint64_t checked = 0;
            TrovDoEventCheck(source.pObject, &checked);
            for (const auto& [event, datum] : g_events) {
                if (event == 0) {
                    itemId = datum;
                    return true;
                }
            }
            return false;
        },
        20s))
        << "an item is announced";

    ASSERT_EQ(run(&source, hv::kCmdOpen, static_cast<uint32_t>(itemId), hv::kDataObject, &item), 0);
    uint32_t types = 0;
    ASSERT_EQ(run(&item, hv::kCmdGet, 12, hv::kDataUInt32Ptr, &types), 0);
    // Bit 0 of the types stands for an image, and the same value 1 opens it from the item below.
    // Types of 5 would pass (5 & 1 = 1), types of 4 would not (4 & 1 = 0).
    ASSERT_NE(types & 1u, 0u) << "an image item";
    ASSERT_EQ(run(&item, hv::kCmdOpen, 1, hv::kDataObject, &image), 0);
    tagHvTROVCallback imageEvents{reinterpret_cast<HvTROVGenericProc>(&recordEvent), nullptr};
    ASSERT_EQ(run(&image, hv::kCmdSet, 3, hv::kDataCallback, &imageEvents), 0);
    ASSERT_EQ(run(&image, hv::kCmdGet, 14, hv::kDataUInt32Ptr, &stored), 0);
    ASSERT_GT(stored, 0u);
}

// Starts the acquisition and turns the image's work until it completes.
bool ModuleOverDevice::acquire()
{
    TROVEntryPointE(&image, hv::kCmdStart, 20, 0, nullptr, &recordCompletion, 0);
    return pumpUntil(
        [&] {
            TROVEntryPointE(&image, hv::kCmdAsyncWork, 0, 0, nullptr, nullptr, 0);
            return !g_results.empty();
        },
        20s);
}

TEST_P(ModuleOverDevice, APictureTakenOnTheCameraReachesTheClientComplete)
{
    ASSERT_NO_FATAL_FAILURE(openNewImage());
    // With a data procedure on the image, the bytes come to recordData. It has to be set before
    // acquire() starts the transfer.
    tagHvTROVCallback data{reinterpret_cast<HvTROVGenericProc>(&recordData), nullptr};
    ASSERT_EQ(run(&image, hv::kCmdSet, 4, hv::kDataCallback, &data), 0);

    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(acquire());
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(g_results.back(), 0);
    // The bytes collected and the total announced with the blocks are checked separately against
    // the stored size, so a lost block shows even when the announced total is right.
    EXPECT_EQ(g_image.size(), stored);
    EXPECT_EQ(g_total, stored);
    EXPECT_EQ(g_kind, kHvTROVDataKind_Image | kHvTROVDataKind_File);
    // JPEG data begin with the start-of-image marker.
    ASSERT_GE(g_image.size(), 2u);
    EXPECT_EQ(g_image[0], 0xFF);
    EXPECT_EQ(g_image[1], 0xD8);
    std::printf("image of %u bytes delivered in %lld ms\n", stored,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
}

TEST_P(ModuleOverDevice, IntoTheSourcesFolderThePictureIsSavedUnderTheCamerasName)
{
    // Lists capability 0x38, the one set to the folder further down. The entry goes in before
    // openNewImage, so that it is there when the source is opened.
    TrovCapabilityEntry disk{};
    disk.capId = 0x38;
    g_noConfiguredCapabilities = {disk};
    ASSERT_NO_FATAL_FAILURE(openNewImage());
    // Uses TMPDIR, or /tmp when that is empty. The process id keeps test processes running side by
    // side apart: process 4711 gets /tmp/saved-4711.
    const std::filesystem::path folder = std::filesystem::path(transporttest::env("TMPDIR").empty()
                                                                   ? "/tmp"
                                                                   : transporttest::env("TMPDIR")) /
                                         ("saved-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    char text[256] = {};
    std::snprintf(text, sizeof text, "%s", folder.c_str());
    ASSERT_EQ(run(&source, hv::kCmdSet, 0x38, hv::kDataGeneric, text), 0);
    // No data procedure is set on the image in this test; the folder given to the source is where
    // the picture has to appear.
    ASSERT_TRUE(acquire());
    EXPECT_EQ(g_results.back(), 0);
    const std::string saved = g_savedName;
    ASSERT_FALSE(saved.empty()) << "the saved event names the file";
    // The event's name is taken relative to the folder, and the size on disk must equal the size
    // the image reported.
    EXPECT_EQ(std::filesystem::file_size(folder / saved), stored);
    // Exactly one entry shows that no second copy or temporary file stays beside the picture.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
    std::filesystem::remove_all(folder);
}

// A picture in the camera's memory that the client lets go of without
// taking it must not hold back the next picture: its item is announced.
TEST_P(ModuleOverDevice, APictureLeftOnTheCameraDoesNotHoldBackTheNextOne)
{
    ASSERT_NO_FATAL_FAILURE(openNewImage());
    // Ids of the items announced so far, by which the wait below tells a new picture from the old
    // one.
    std::vector<uint64_t> before;
    for (const auto& [event, datum] : g_events) {
        if (event == 0) {
            before.push_back(datum);
        }
    }
    // The image is closed before the item that it was opened from. Zeroing the records keeps
    // TearDown from closing them again, while source and module stay open for the next picture.
    for (tagHvTROVObject* object : {&image, &item}) {
        ASSERT_EQ(TROVEntryPointE(object, hv::kCmdClose, 0, 0, nullptr, nullptr, 0), 0);
        *object = tagHvTROVObject{};
    }
    g_events.clear();
    DevCommand shot{};
    shot.lSourceID = sourceId;
    ASSERT_TRUE(helper->TakePicture(&shot));
    EXPECT_TRUE(pumpUntil(
        [&] {
            uint64_t checked = 0;
            TrovDoEventCheck(source.pObject, &checked);
            for (const auto& [event, datum] : g_events) {
                // A repeated announcement of the old item does not count: with 7 in before, (0, 7)
                // is passed over and (0, 8) ends the wait.
                if (event == 0 && std::find(before.begin(), before.end(), datum) == before.end()) {
                    return true;
                }
            }
            return false;
        },
        20s))
        << "a later picture is announced";
}
