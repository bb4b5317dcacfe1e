// CHvDevice against the simulated camera, over PTP-IP (built with
// DC_ROAD_PTPIP, in a network namespace of its own) or over the in-process
// USB bus: enumeration, session open with the firmware check, properties of
// each kind, events, capture with the pre-read, thumbnails, data sets, a
// claimed camera, and a camera that goes away.

#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "CHvDevice.h"
#include "DcConfig.h"
#include "DcInternal.h"
#include "DcThumbnail.h"
#include "HvDevCtrlEntry.h"
#include "platform/runloop/RunLoop.h"
#include "simulator/core/CameraCore.h"
#include "simulator/core/CameraModel.h"
#ifdef DC_ROAD_PTPIP
#include "ResponderSupport.h"
#else
#include "platform/usbcamera/InProcessCamera.h"
#include "simulator/usb/UsbAdapter.h"
#endif

namespace {

using namespace std::chrono_literals;

std::string sourceDir()
{
    const char* dir = std::getenv("SOLVANE_SOURCE_DIR");
    return dir ? dir : ".";
}

// The Y 20's entry of the shipped device-controller configuration, or "".
std::string shippedY20Entry()
{
    std::ifstream in(sourceDir() + "/resources/data/DC_PTP_Config.config");
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t from = shipped.find("<model:Orvo0051>");
    const size_t to = from == std::string::npos ? from : shipped.find("</model>", from);
    return to == std::string::npos ? std::string() : shipped.substr(from, to + 8 - from);
}

// The controller's log lines, as the module's log procedure receives them:
// from the test's thread and, at the same time, from the pre-read worker.
struct LogLines {
    static void write(const char* format, ...)
    {
        char line[2048];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        std::lock_guard lock(mutex);
        lines.emplace_back(line);
    }
    static long count(const std::string& text)
    {
        std::lock_guard lock(mutex);
        return std::count_if(lines.begin(), lines.end(),
                             [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    static bool has(const std::string& text) { return count(text) > 0; }
    static std::vector<std::string> snapshot()
    {
        std::lock_guard lock(mutex);
        return lines;
    }
    static void clear()
    {
        std::lock_guard lock(mutex);
        lines.clear();
    }

private:
    static inline std::mutex mutex;
    static inline std::vector<std::string> lines;
};

struct Listed {
    std::vector<std::pair<uint32_t, std::string>> cameras;
    static uint32_t add(uint32_t id, const char* name, void* context)
    {
        static_cast<Listed*>(context)->cameras.emplace_back(id, name);
        return 0;
    }
};

class DcSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = std::make_shared<sim::CameraCore>(sim::CameraModel::load(modelPath));
#ifdef DC_ROAD_PTPIP
        responder = transporttest::startResponder(*core, faults);
        ASSERT_TRUE(responder);
        ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
        ::setenv("SOLVANE_DNSSD_STATIC",
                 R"([{"name": "Y 20 sim", "host": "127.0.0.1", "port": 15740, "txt": {"guid": "5AF0A1B2", )"
                 R"("vid": "04b0", "pid": "0001", "seq": "1", "ver": "1.0", "apps": "$DSC"}}])",
                 1);
        const std::string data = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "/tmp";
        std::filesystem::create_directories(data + "/Halvo");
        std::ofstream(data + "/Halvo/Radiobridge.pref")
            << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>PairedDevicesGUID</key>)"
               R"(<array><string>5AF0A1B2</string></array></dict></plist>)";
#else
        ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
        ::setenv("SOLVANE_DNSSD_STATIC", "[]", 1);
        camera = std::make_shared<sim::usb::UsbAdapter>(core, faults);
        platform::usbcamera::attachInProcessCamera(camera);
#endif
        ASSERT_EQ(CHvDevice::Create(&device), 0);
        device->DeviceClearError();
        ASSERT_TRUE(device->DeviceOpenController(1));
    }

    void TearDown() override
    {
        if (device) {
            device->DeviceCloseController();
            device->DeviceRelease();
        }
        goAway();
    }

    void goAway()
    {
#ifdef DC_ROAD_PTPIP
        if (responder)
            responder->stop();
        responder.reset();
#else
        if (camera)
            platform::usbcamera::detachInProcessCamera(camera);
        camera.reset();
#endif
    }

    // Turns this thread's loop, as the application's main loop does, until
    // the camera is listed; a network camera joins while the loop turns.
    uint32_t findCamera()
    {
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < until) {
            Listed listed;
            if (device->DeviceEnumSources(&Listed::add, &listed) && listed.cameras.size() == 1) {
                EXPECT_NE(listed.cameras[0].second.find("Y 20"), std::string::npos);
                return listed.cameras[0].first;
            }
            platform::RunLoop::current().runOnce(50ms);
        }
        ADD_FAILURE() << "camera not listed";
        return 0;
    }

    int32_t lastKind()
    {
        int32_t kind = 0;
        uint32_t code = 0;
        int32_t detail = 0;
        device->DeviceGetLastError(&kind, &code, &detail);
        return kind;
    }

    // Polls events until one of the kind arrives (bounded).
    bool waitEvent(int32_t source, uint32_t kind, DcDeviceEvent& out, int polls = 200)
    {
        for (int i = 0; i < polls; ++i) {
            out = DcDeviceEvent{};
            if (!device->DeviceGetNextEvent(source, &out) && out.ulEvent == kind)
                return true;
            platform::RunLoop::current().runOnce(10ms);
        }
        return false;
    }

    // Opens the listed camera's normal session; its source, or 0.
    int32_t openCamera()
    {
        const uint32_t id = findCamera();
        uint32_t modelBit = 0;
        if (id == 0 || !device->DeviceSourceOpen(static_cast<int32_t>(id), &modelBit, 0)) {
            ADD_FAILURE() << "not opened, kind " << lastKind();
            return 0;
        }
        return static_cast<int32_t>(id);
    }

    // Takes one picture into camera memory and waits for its image event.
    ::testing::AssertionResult shootOne(int32_t source, DcDeviceEvent& event)
    {
        DeviceActionRecord shoot{};
        shoot.header.lSourceID = source;
        if (!device->DeviceTakePicture(&shoot))
            return ::testing::AssertionFailure() << "not taken, kind " << lastKind();
        if (!waitEvent(source, 96, event))
            return ::testing::AssertionFailure() << "no image event";
        return ::testing::AssertionSuccess();
    }

    // Collects an image read ahead, piece by piece, as the device object does.
    ::testing::AssertionResult readWhole(const DeviceRequestHeader& header, std::vector<uint8_t>& image)
    {
        for (uint32_t done = 0; done < image.size();) {
            DeviceReadRecord read{};
            read.header = header;
            read.ulKind = 1;
            read.ulOffset = done;
            read.ulSize = std::min<uint32_t>(0x800000, static_cast<uint32_t>(image.size()) - done);
            read.pBuffer = image.data() + done;
            if (!device->DeviceReadData(&read))
                return ::testing::AssertionFailure() << "at " << done << ", kind " << lastKind();
            done += read.ulSize;
        }
        return ::testing::AssertionSuccess();
    }

    sim::FaultOptions faults;
    std::string modelPath = sourceDir() + "/simulator/models/Y20.json";
    std::shared_ptr<sim::CameraCore> core;
#ifdef DC_ROAD_PTPIP
    std::unique_ptr<sim::PtpIpResponder> responder;
#else
    std::shared_ptr<sim::usb::UsbAdapter> camera;
#endif
    IHvDevice* device = nullptr;
};

TEST_F(DcSimulatorTest, SessionPropertiesCaptureAndDataSets)
{
    const uint32_t id = findCamera();
    ASSERT_NE(id, 0u);
    uint32_t modelBit = 0;
    ASSERT_TRUE(device->DeviceSourceOpen(static_cast<int32_t>(id), &modelBit, 0)) << "kind " << lastKind();
    EXPECT_EQ(modelBit, 1u);
    const int32_t source = static_cast<int32_t>(id);
    ASSERT_TRUE(device->DeviceSetCallbacks([](uint32_t, void*) {}, &LogLines::write));

    // Device information: ours now, held by this process.
    DcDevInfo info{};
    info.ulDcDevID = id;
    ASSERT_TRUE(device->DeviceEnumInfo(&info));
    EXPECT_EQ(info.bAvailability, 0);
    EXPECT_EQ(info.ulProcessID, static_cast<uint32_t>(::getpid()));
    EXPECT_STREQ(info.achVersion, "V1.10");

    // A range property, set and read back.
    DeviceRangeRecord range{};
    range.header.lSourceID = source;
    ASSERT_TRUE(device->DeviceCompressionLevel(&range, 0)) << "kind " << lastKind();
    EXPECT_EQ(range.lMinimum, 0);
    EXPECT_EQ(range.lMaximum, 13);
    range.lValue = range.lValue == 3 ? 4 : 3;
    const int32_t wanted = range.lValue;
    ASSERT_TRUE(device->DeviceCompressionLevel(&range, 1)) << "kind " << lastKind();
    DeviceRangeRecord back{};
    back.header.lSourceID = source;
    ASSERT_TRUE(device->DeviceCompressionLevel(&back, 0));
    EXPECT_EQ(back.lValue, wanted);
    // Outside the configured range: refused before the camera sees it.
    range.lValue = 14;
    EXPECT_FALSE(device->DeviceCompressionLevel(&range, 1));
    EXPECT_EQ(lastKind(), 3);

    // An enumeration and its list.
    DeviceEnumRecord iso{};
    iso.header.lSourceID = source;
    ASSERT_TRUE(device->DeviceSensitivity_D0B4(&iso, 0)) << "kind " << lastKind();
    EXPECT_GT(iso.ulCount, 0u);

    // A text, round trip.
    DeviceTextRecord name{};
    name.header.lSourceID = source;
    std::memcpy(name.achText, "STUDIO", 6);
    name.lLength = 6;
    ASSERT_TRUE(device->DeviceWBPresetName_D021(&name, 1)) << "kind " << lastKind();
    DeviceTextRecord nameBack{};
    nameBack.header.lSourceID = source;
    ASSERT_TRUE(device->DeviceWBPresetName_D021(&nameBack, 0));
    EXPECT_EQ(std::string(nameBack.achText, static_cast<size_t>(nameBack.lLength)), "STUDIO");

    // The set reaches the queue as a property change.
    DcDeviceEvent event{};
    EXPECT_TRUE(waitEvent(source, 98, event));

    // Capture into camera memory, then fetch the image through the pre-read.
    ASSERT_TRUE(shootOne(source, event));
    const uint32_t handle = event.ulParam1;
    DeviceRequestHeader header{source, handle, nullptr, nullptr};
    DcFileInfo file{};
    ASSERT_TRUE(device->DeviceGetFileInfo(&header, &file)) << "kind " << lastKind();
    ASSERT_GT(file.ulObjectSize, 0u);
    EXPECT_GT(std::strlen(file.achFileName), 0u);
    std::vector<uint8_t> image(file.ulObjectSize);
    ASSERT_TRUE(readWhole(header, image));
    EXPECT_EQ(image[0], 0xFF);
    EXPECT_EQ(image[1], 0xD8);
    DeviceReadRecord next{};
    next.header = header;
    next.ulKind = 6;
    EXPECT_TRUE(device->DeviceReadData(&next));

    // A card picture's thumbnail arrives as RGB.
    std::vector<uint8_t> thumb(kThumbnailBytes, 0);
    DeviceReadRecord thumbRead{};
    thumbRead.header = DeviceRequestHeader{source, 0x60000001, nullptr, nullptr};
    thumbRead.ulKind = 0;
    thumbRead.ulSize = static_cast<uint32_t>(thumb.size());
    thumbRead.pBuffer = thumb.data();
    ASSERT_TRUE(device->DeviceReadData(&thumbRead)) << "kind " << lastKind();
    EXPECT_FALSE(thumb[0] == 0xFF && thumb[1] == 0xD8);

    // Data sets: date and storage identifiers.
    DcDateTime date{};
    ASSERT_TRUE(device->DeviceGetDateTime(source, &date)) << "kind " << lastKind();
    EXPECT_GE(date.usYear, 2000);
    // The clock written is the clock read back, field by field.
    DcDateTime written{0, 0, 2031, 12, 9, 23, 5, 59};
    ASSERT_TRUE(device->DeviceSetDateTime(source, &written)) << "kind " << lastKind();
    DcDateTime readBack{};
    ASSERT_TRUE(device->DeviceGetDateTime(source, &readBack)) << "kind " << lastKind();
    EXPECT_EQ(std::tie(readBack.usYear, readBack.usMonth, readBack.usDay, readBack.usHour, readBack.usMinute,
                       readBack.usSecond),
              std::tie(written.usYear, written.usMonth, written.usDay, written.usHour, written.usMinute,
                       written.usSecond));
    std::vector<uint8_t> ids(256);
    DeviceDataRecord storage{};
    storage.header.lSourceID = source;
    storage.ulSize = static_cast<uint32_t>(ids.size());
    storage.pData = ids.data();
    ASSERT_TRUE(device->DeviceGetStorageIDs(&storage)) << "kind " << lastKind();
    uint32_t count = 0;
    std::memcpy(&count, ids.data(), 4);
    EXPECT_GE(count, 1u);

    // The driver lines name the operations and their property codes.
    EXPECT_TRUE(LogLines::has("HVD_SEL_EXEC[GetPropValue]  Prop:0x00005004"));
    EXPECT_TRUE(LogLines::has("HVD_ERR_NONE"));
    // Every driver line is information, category 7, whatever the answer (the
    // default log, at level 1, keeps none of them).
    for (const std::string& line : LogLines::snapshot()) {
        if (line.find("HVD_SEL_") != std::string::npos || line.find("HVD_ERR_") != std::string::npos) {
            EXPECT_EQ(line.rfind("2 7 ", 0), 0u) << line;
        }
    }
    ASSERT_TRUE(device->DeviceSourceClose(source, 0));
    EXPECT_FALSE(device->DeviceIsSessionOpen(source));
}

TEST_F(DcSimulatorTest, APreOpenRecordsTheVersionFromItsOwnSession)
{
    const uint32_t id = findCamera();
    ASSERT_NE(id, 0u);
    uint32_t modelBit = 0;
    // No normal session exists: the version is read on the pre-open session.
    ASSERT_TRUE(device->DeviceSourceOpen(static_cast<int32_t>(id), &modelBit, 1)) << "kind " << lastKind();
    DcDevInfo info{};
    info.ulDcDevID = id;
    ASSERT_TRUE(device->DeviceEnumInfo(&info));
    EXPECT_STREQ(info.achVersion, "V1.10");
    EXPECT_EQ(info.bAvailability, 1); // a pre-open claims nothing
    EXPECT_TRUE(device->DeviceSourceClose(static_cast<int32_t>(id), 1));
}

// A pre-open whose model has no entry takes the first entry's version as it
// stands, without asking the camera.
TEST_F(DcSimulatorTest, APreOpenWithoutItsModelTakesTheFirstEntrysVersion)
{
    const uint32_t id = findCamera();
    ASSERT_NE(id, 0u);
    const std::string y20 = shippedY20Entry();
    ASSERT_FALSE(y20.empty());
    // Another model's entry, for V9.99, with the map that would read the camera as V1.10.
    std::string other = y20;
    other.replace(other.find("<model:Orvo0051>"), 16, "<model:Orvo0053>");
    other.replace(other.find("<versionInfo:V1.10>"), 19, "<versionInfo:V9.99>");
    ClearDcModelConfigs();
    ASSERT_TRUE(ParseConfigFile(other));
    ASSERT_TRUE(device->DeviceSetCallbacks([](uint32_t, void*) {}, &LogLines::write));
    LogLines::clear();
    uint32_t modelBit = 0;
    ASSERT_TRUE(device->DeviceSourceOpen(static_cast<int32_t>(id), &modelBit, 1)) << "kind " << lastKind();
    DcDevInfo info{};
    info.ulDcDevID = id;
    ASSERT_TRUE(device->DeviceEnumInfo(&info));
    EXPECT_STREQ(info.achVersion, "V9.99");
    EXPECT_TRUE(LogLines::has("Preopen Version check not required."));
    EXPECT_FALSE(LogLines::has("Preopen VersionCheck VendorPTPCmdVersionMap ulRet"));
    EXPECT_TRUE(device->DeviceSourceClose(static_cast<int32_t>(id), 1));
}

// The listing says how it went at level 1, category 1; the firmware check
// names every comparison of the camera's vendor codes with the version map,
// the version found and that the entry fits.
TEST_F(DcSimulatorTest, TheListingAndTheFirmwareCheckLogTheirSteps)
{
    ASSERT_TRUE(device->DeviceSetCallbacks([](uint32_t, void*) {}, &LogLines::write));
    LogLines::clear();
    const uint32_t id = findCamera();
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(LogLines::has("1 1 Dc_DrvCtrl DRV_GetCameraList"));
    EXPECT_TRUE(LogLines::has("DRV_MakeCameraList Res = True, count = "));
    uint32_t modelBit = 0;
    ASSERT_TRUE(device->DeviceSourceOpen(static_cast<int32_t>(id), &modelBit, 0)) << "kind " << lastKind();
    EXPECT_TRUE(LogLines::has("2 6 Dc_Selector CmdOpenSession"));
    EXPECT_TRUE(LogLines::has("VersionCheck VendorPTPCmdVersionMap ulCodeCount = "));
    EXPECT_TRUE(LogLines::has("] = 37990, it->first = 37990"));
    EXPECT_TRUE(LogLines::has("VersionCheck Device Version = V1.10"));
    EXPECT_EQ(LogLines::count("VersionCheck VendorPTPCmdVersionMap bSupported = true"), 1);
    // A camera accepted by its version says so without its id.
    const std::vector<std::string> opened = LogLines::snapshot();
    EXPECT_TRUE(std::any_of(opened.begin(), opened.end(), [](const std::string& line) {
        return std::regex_search(line, std::regex("^2 5 .*Session open success\\. Preopen false$"));
    }));
    // The version stored and read names the camera; a second listing names
    // the old entries it looks through.
    EXPECT_TRUE(LogLines::has("DRV_SetCameraVersion"));
    EXPECT_TRUE(LogLines::has(", version = V1.10"));
    LogLines::clear();
    findCamera();
    EXPECT_TRUE(LogLines::has("UpdateSharedDeviceList"));
    EXPECT_TRUE(LogLines::has("Device Availability "));
    EXPECT_TRUE(LogLines::has("devList.stDeviceList[i].ulDeviceID = "));
    EXPECT_TRUE(device->DeviceSourceClose(static_cast<int32_t>(id), 0));
}

// With a session, a record whose second field is not 0 is refused with the
// plain refusal line; the lines that name the command are for a missing session.
TEST_F(DcSimulatorTest, ADataSetRecordFailingItsCheckLogsThePlainRefusal)
{
    const int32_t source = openCamera();
    ASSERT_NE(source, 0);
    ASSERT_TRUE(device->DeviceSetCallbacks([](uint32_t, void*) {}, &LogLines::write));
    uint8_t buffer[64] = {};
    DcSpecialShootingInfo special{1, 1, 0, sizeof buffer, buffer};
    DcStorageInfo storage{1, 1, sizeof buffer, 0x00010001, buffer};
    DcStorageIDList ids{1, 1, sizeof buffer, buffer};
    const std::tuple<uint32_t, void*, const char*> cases[] = {
        {DC_CMD_GET_SPECIAL_SHOOTING_INFO, &special, "CmdGetSpecialShootingInfoDataSet"},
        {DC_CMD_GET_STORAGE_INFO, &storage, "CmdGetStorageInfoDataSet"},
        {DC_CMD_GET_STORAGE_ID_LIST, &ids, "CmdGetStorageIDList"},
    };
    for (const auto& [command, record, name] : cases) {
        LogLines::clear();
        EXPECT_EQ(HvDevCtrlEntry(command, record) >> 24, 2u) << name;
        const std::string refusal = std::string("1 2 Dc_Selector ") + name + " ";
        const auto lines = LogLines::snapshot();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) {
                                    return l.rfind(refusal, 0) == 0 && l.size() > 20 &&
                                           l.compare(l.size() - 20, 20, "DC_ERR_INVALID_PARAM") == 0;
                                }),
                  1)
            << name;
        EXPECT_EQ(LogLines::count(std::string("DC_ERR_INVALID_PARAM ") + name + " 0"), 0) << name;
    }
    EXPECT_TRUE(device->DeviceSourceClose(source, 0));
}

// A preset record that names a size but holds no data is not refused: the
// operation goes to the camera without its data.
TEST_F(DcSimulatorTest, APresetWithoutItsDataStillReachesTheCamera)
{
    const int32_t source = openCamera();
    ASSERT_NE(source, 0);
    ASSERT_TRUE(device->DeviceSetCallbacks([](uint32_t, void*) {}, &LogLines::write));
    LogLines::clear();
    DcPresetWB preset{1, 2, 0, 100, nullptr, 0};
    HvDevCtrlEntry(DC_CMD_SET_PRESET_WB, &preset);
    EXPECT_TRUE(LogLines::has("HVD_SEL_EXEC[SetPreWBData"));
    EXPECT_FALSE(LogLines::has("CmdSetPresetWB") && LogLines::has("DC_ERR_INVALID_PARAM"));
    EXPECT_TRUE(device->DeviceSourceClose(source, 0));
}

// A camera whose firmware a version map read as another version is refused,
// even when a later entry of its model has no version map to check.
TEST_F(DcSimulatorTest, AVersionReadByAMapRefusesTheCameraBeforeAnEntryWithoutMap)
{
    const uint32_t id = findCamera();
    ASSERT_NE(id, 0u);
    const std::string block = shippedY20Entry();
    ASSERT_FALSE(block.empty());
    // The camera runs V1.10 and lists 37990: the first entry reads it so and is for V9.99.
    std::string otherFirmware = block;
    otherFirmware.replace(otherFirmware.find("<versionInfo:V1.10>"), 19, "<versionInfo:V9.99>");
    std::string withoutMap = block;
    withoutMap.replace(withoutMap.find("(37990,V1.10)"), 13, "");
    ClearDcModelConfigs();
    ASSERT_TRUE(ParseConfigFile(otherFirmware + withoutMap));
    uint32_t modelBit = 0;
    EXPECT_FALSE(device->DeviceSourceOpen(static_cast<int32_t>(id), &modelBit, 0));
    EXPECT_EQ(lastKind(), 165); // class 33: version not supported
    EXPECT_FALSE(device->DeviceIsSessionOpen(static_cast<int32_t>(id)));

    // Without the other firmware's entry the entry without a map takes the camera.
    ClearDcModelConfigs();
    ASSERT_TRUE(ParseConfigFile(withoutMap));
    EXPECT_TRUE(device->DeviceSourceOpen(static_cast<int32_t>(id), &modelBit, 0)) << "kind " << lastKind();
    EXPECT_TRUE(device->DeviceSourceClose(static_cast<int32_t>(id), 0));
}

// A key of a version map whose text is empty is still found: the text is
// what the camera is compared with and what a pre-open records. Only a key
// that is not in the map goes on to the next entry. The camera lists vendor
// code 37990; its battery level (selector 218) reads a default of 0, on a
// normal session only.
TEST_F(DcSimulatorTest, AMapKeyWithAnEmptyTextIsFoundNotMissing)
{
    const uint32_t id = findCamera();
    ASSERT_NE(id, 0u);
    const std::string block = shippedY20Entry();
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(device->DeviceSetCallbacks([](uint32_t, void*) {}, &LogLines::write));
    struct Case {
        bool byDefault; // the default map of selector 218, else the vendor-code map
        int64_t key;
        const char* text;    // the key's text, also the entry's version
        bool accepted;
        const char* recorded; // the version a pre-open leaves, from "old"; null: no pre-open
    };
    const Case cases[] = {
        {false, 37990, "V1.10", true, "V1.10"}, {false, 1, "V1.10", false, "old"}, {false, 37990, "", true, ""},
        {true, 0, "V1.10", true, nullptr},      {true, 1, "V1.10", false, nullptr}, {true, 0, "", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.byDefault ? "default " : "vendor ") << c.key << " \"" << c.text << "\"");
        ClearDcModelConfigs();
        ASSERT_TRUE(ParseConfigFile(block));
        DcModelConfig& entry = *DcModelConfigList().front();
        entry.chModelVersion = c.text;
        entry.PTPVendorCmdVersionMap.clear();
        if (c.byDefault) {
            entry.defaultCodeSelector = 218;
            entry.DCCodeDefaultMap = {{c.key, c.text}};
        } else {
            entry.PTPVendorCmdVersionMap = {{static_cast<int32_t>(c.key), c.text}};
        }
        uint32_t modelBit = 0;
        if (c.recorded != nullptr) {
            ASSERT_TRUE(DRV_SetCameraVersion(id, "old"));
            ASSERT_TRUE(device->DeviceSourceOpen(static_cast<int32_t>(id), &modelBit, 1)) << "kind " << lastKind();
            DcDevInfo info{};
            info.ulDcDevID = id;
            ASSERT_TRUE(device->DeviceEnumInfo(&info));
            EXPECT_STREQ(info.achVersion, c.recorded);
            EXPECT_TRUE(device->DeviceSourceClose(static_cast<int32_t>(id), 1));
        }

        LogLines::clear();
        EXPECT_EQ(device->DeviceSourceOpen(static_cast<int32_t>(id), &modelBit, 0), c.accepted) << "kind " << lastKind();
        const std::regex told(std::string("VersionCheck Device Version = ") + c.text + "$");
        const std::vector<std::string> lines = LogLines::snapshot();
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                              [&](const std::string& line) { return std::regex_search(line, told); }),
                  c.accepted);
        if (c.accepted)
            EXPECT_TRUE(device->DeviceSourceClose(static_cast<int32_t>(id), 0));
        else
            EXPECT_EQ(lastKind(), 165); // class 33: version not supported
    }
}

TEST_F(DcSimulatorTest, AnImageEndedMidReadLeavesTheNextOneWhole)
{
    const int32_t source = openCamera();
    ASSERT_NE(source, 0);
    DcDeviceEvent event{};
    ASSERT_TRUE(shootOne(source, event));
    // Ended at once, while the worker may still be reading it.
    DeviceReadRecord end{};
    end.header = DeviceRequestHeader{source, event.ulParam1, nullptr, nullptr};
    end.ulKind = 6;
    EXPECT_TRUE(device->DeviceReadData(&end));
    // Its companion comes next, read to the end.
    ASSERT_TRUE(waitEvent(source, 96, event));
    DeviceRequestHeader header{source, event.ulParam1, nullptr, nullptr};
    DcFileInfo file{};
    ASSERT_TRUE(device->DeviceGetFileInfo(&header, &file)) << "kind " << lastKind();
    std::vector<uint8_t> image(file.ulObjectSize);
    ASSERT_TRUE(readWhole(header, image));
    end.header = header;
    EXPECT_TRUE(device->DeviceReadData(&end));
    EXPECT_TRUE(device->DeviceSourceClose(source, 0));
}

// A picture the device object lets go of without ending it (never asked
// for, its information only, or its read aborted) leaves the queue when a
// later picture is asked for, instead of refusing that one for the rest of
// the session.
enum class LetGo { Untouched, InformationRead, Aborted };

class DcLetGoTest : public DcSimulatorTest, public ::testing::WithParamInterface<LetGo> {};

TEST_P(DcLetGoTest, APictureLetGoUntakenDoesNotHoldBackTheNextOne)
{
    const int32_t source = openCamera();
    ASSERT_NE(source, 0);
    DcDeviceEvent event{};
    ASSERT_TRUE(shootOne(source, event));
    const uint32_t first = event.ulParam1;
    DeviceRequestHeader header{source, first, nullptr, nullptr};
    DcFileInfo file{};
    if (GetParam() != LetGo::Untouched) {
        ASSERT_TRUE(device->DeviceGetFileInfo(&header, &file)) << "kind " << lastKind();
    }
    if (GetParam() == LetGo::Aborted) {
        DeviceReadRecord abort{};
        abort.header = header;
        abort.ulKind = 5;
        ASSERT_TRUE(device->DeviceReadData(&abort));
    }
    // The next picture: a companion of the first, or the next shot.
    DeviceActionRecord shoot{};
    shoot.header.lSourceID = source;
    ASSERT_TRUE(device->DeviceTakePicture(&shoot)) << "kind " << lastKind();
    ASSERT_TRUE(waitEvent(source, 96, event));
    ASSERT_NE(event.ulParam1, first);
    header.ulObjectHandle = event.ulParam1;
    file = DcFileInfo{};
    ASSERT_TRUE(device->DeviceGetFileInfo(&header, &file)) << "kind " << lastKind();
    ASSERT_GT(file.ulObjectSize, 0u);
    std::vector<uint8_t> image(file.ulObjectSize);
    ASSERT_TRUE(readWhole(header, image));
    DeviceReadRecord end{};
    end.header = header;
    end.ulKind = 6;
    EXPECT_TRUE(device->DeviceReadData(&end));
    EXPECT_TRUE(device->DeviceSourceClose(source, 0));
}

INSTANTIATE_TEST_SUITE_P(Ways, DcLetGoTest,
                         ::testing::Values(LetGo::Untouched, LetGo::InformationRead, LetGo::Aborted));

// Every event poll reaches the log with its outcome, also one that brings
// nothing.
TEST_F(DcSimulatorTest, EveryEventPollIsLoggedWithItsOutcome)
{
    const int32_t source = openCamera();
    ASSERT_NE(source, 0);
    ASSERT_TRUE(device->DeviceSetCallbacks([](uint32_t, void*) {}, &LogLines::write));
    DcDeviceEvent event{};
    for (int i = 0; i < 50 && !device->DeviceGetNextEvent(source, &event); ++i)
        event = DcDeviceEvent{}; // what opening the session left queued
    LogLines::clear();
    for (int i = 0; i < 20; ++i) {
        event = DcDeviceEvent{};
        EXPECT_TRUE(device->DeviceGetNextEvent(source, &event));
    }
    EXPECT_EQ(LogLines::count("[GetEventEx"), 20);
    EXPECT_EQ(LogLines::count("HVD_ERR_NONE"), 20);
    EXPECT_TRUE(device->DeviceSourceClose(source, 0));
}

class DcBusyCameraTest : public DcSimulatorTest {
public:
    DcBusyCameraTest() { faults.propertyBusy = 1; }
};

TEST_F(DcBusyCameraTest, ABusyAnswerReachesTheCallerAsInvalidStatus)
{
    const int32_t source = openCamera();
    ASSERT_NE(source, 0);
    DeviceRangeRecord range{};
    range.header.lSourceID = source;
    ASSERT_TRUE(device->DeviceCompressionLevel(&range, 0));
    EXPECT_FALSE(device->DeviceCompressionLevel(&range, 1));
    int32_t kind = 0;
    uint32_t code = 0;
    int32_t detail = -1;
    device->DeviceGetLastError(&kind, &code, &detail);
    EXPECT_EQ(kind, 32);  // class 11, busy as seen outside the controller
    EXPECT_EQ(detail, 0); // origin and detail cleared
    EXPECT_TRUE(device->DeviceCompressionLevel(&range, 1));
    EXPECT_TRUE(device->DeviceSourceClose(source, 0));
}

// The same camera under a model name that the configuration does not know.
class DcUnknownModelTest : public DcSimulatorTest {
public:
    DcUnknownModelTest()
    {
        std::ifstream in(modelPath);
        std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        json.replace(json.find("\"model\": \"Y 20\""), 15, "\"model\": \"W 80\"");
        const char* tmp = std::getenv("SOLVANE_TEST_TMP");
        modelPath = std::string(tmp ? tmp : "/tmp") + "/V90.json";
        std::ofstream(modelPath) << json;
    }
};

TEST_F(DcUnknownModelTest, IsRefusedAndGivenBack)
{
    Listed listed;
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (listed.cameras.empty() && std::chrono::steady_clock::now() < until) {
        device->DeviceEnumSources(&Listed::add, &listed);
        platform::RunLoop::current().runOnce(50ms);
    }
    ASSERT_EQ(listed.cameras.size(), 1u);
    const uint32_t id = listed.cameras[0].first;
    uint32_t modelBit = 0;
    EXPECT_FALSE(device->DeviceSourceOpen(static_cast<int32_t>(id), &modelBit, 0));
    EXPECT_EQ(lastKind(), 1); // not supported
    EXPECT_FALSE(device->DeviceIsSessionOpen(static_cast<int32_t>(id)));
    DcDevInfo info{};
    info.ulDcDevID = id;
    ASSERT_TRUE(device->DeviceEnumInfo(&info));
    EXPECT_EQ(info.bAvailability, 1);
}

TEST_F(DcSimulatorTest, AnImageReadAheadSurvivesTheCameraLeaving)
{
    const int32_t source = openCamera();
    ASSERT_NE(source, 0);
    DcDeviceEvent event{};
    ASSERT_TRUE(shootOne(source, event));
    DeviceRequestHeader header{source, event.ulParam1, nullptr, nullptr};
    DcFileInfo file{};
    ASSERT_TRUE(device->DeviceGetFileInfo(&header, &file));
    ASSERT_LT(file.ulObjectSize, 4u * 0x800000u); // fits the ring: read ahead in full
    // Let the worker finish, then the camera goes.
    for (int i = 0; i < 50; ++i)
        platform::RunLoop::current().runOnce(10ms);
    goAway();
    for (int i = 0; i < 100; ++i)
        platform::RunLoop::current().runOnce(10ms);
    // The image is still handed over whole from the ring.
    std::vector<uint8_t> image(file.ulObjectSize);
    ASSERT_TRUE(readWhole(header, image));
    EXPECT_EQ(image[0], 0xFF);
    EXPECT_EQ(image[1], 0xD8);
    // And the loss is reported after it.
    bool lost = false;
    for (int i = 0; i < 100 && !lost; ++i) {
        event = DcDeviceEvent{};
        device->DeviceGetNextEvent(source, &event);
        lost = event.ulEvent == 99;
    }
    EXPECT_TRUE(lost);
    device->DeviceSourceClose(source, 0);
}

// The camera's loss is told on the driver's notice thread, which waits for
// the notification lock while another command holds it (an event poll, an
// open). A session closed meanwhile must not be the one it then marks lost:
// a lock taken in a freed session can wait without end, and the driver's last
// close and the process's exit each wait out their bound for that notice.
TEST_F(DcSimulatorTest, ALossToldWhileTheSessionClosesLeavesTheClosedSessionAlone)
{
    const int32_t source = openCamera();
    ASSERT_NE(source, 0);
    std::atomic<bool> closed{false};
    std::atomic<bool> holding{false};
    std::thread holder([&] {
        std::lock_guard lock(dcState().NotifyLock);
        holding = true;
        const auto until = std::chrono::steady_clock::now() + 1500ms;
        while (!closed && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
    });
    while (!holding)
        std::this_thread::sleep_for(1ms);
    goAway();
    // The driver hands the notice out at once; it then waits at the lock.
    std::this_thread::sleep_for(500ms);
    std::thread closer([&] {
        device->DeviceSourceClose(source, 0);
        closed = true;
    });
    closer.join();
    holder.join();
    // The driver's last close waits (5 s at most) for the notices it handed out.
    const auto started = std::chrono::steady_clock::now();
    device->DeviceCloseController();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    device->DeviceRelease();
    device = nullptr;
}

TEST_F(DcSimulatorTest, AClaimedCameraIsRefused)
{
    const uint32_t id = findCamera();
    ASSERT_NE(id, 0u);
    uint32_t modelBit = 0;
    ASSERT_TRUE(device->DeviceSourceOpen(static_cast<int32_t>(id), &modelBit, 0));
    DcOpenSession again{};
    again.ulDcDevID = id;
    EXPECT_EQ(HvDevCtrlEntry(DC_CMD_OPEN_SESSION, &again), 0x1EF50165u);
    ASSERT_TRUE(device->DeviceSourceClose(static_cast<int32_t>(id), 0));
    // Given back at the close: free again.
    DcDevInfo info{};
    info.ulDcDevID = id;
    ASSERT_TRUE(device->DeviceEnumInfo(&info));
    EXPECT_EQ(info.bAvailability, 1);
    EXPECT_EQ(info.ulProcessID, 0u);
}

// The controller closed while a session is open leaves no claim behind,
// whether the session's close comes after a new open of the controller or,
// as the device object's release sends it, while the controller is closed.
TEST_F(DcSimulatorTest, ClosingTheControllerUnderASessionLeavesTheCameraFree)
{
    for (const bool reopenFirst : {true, false}) {
        SCOPED_TRACE(reopenFirst ? "close, open, session close" : "close, session close, open");
        const int32_t source = openCamera();
        ASSERT_NE(source, 0);
        ASSERT_EQ(device->DeviceCloseController(), 0);
        if (reopenFirst) {
            ASSERT_TRUE(device->DeviceOpenController(1)) << "kind " << lastKind();
        }
        EXPECT_TRUE(device->DeviceSourceClose(source, 0));
        if (!reopenFirst) {
            ASSERT_TRUE(device->DeviceOpenController(1)) << "kind " << lastKind();
        }
        const int32_t again = openCamera();
        ASSERT_NE(again, 0);
        EXPECT_TRUE(device->DeviceSourceClose(again, 0));
    }
}

// Each run has an IPC namespace of its own: the default keys are ours here.
TEST_F(DcSimulatorTest, AFailedOpenLeavesTheControllerClosed)
{
    ASSERT_EQ(device->DeviceCloseController(), 0);
    // A segment too small for the device list stands on its key.
    const key_t deviceListKey = 100;
    if (const int old = ::shmget(deviceListKey, 0, 0); old >= 0)
        ::shmctl(old, IPC_RMID, nullptr);
    const int small = ::shmget(deviceListKey, 16, IPC_CREAT | 0600);
    ASSERT_GE(small, 0);
    EXPECT_FALSE(device->DeviceOpenController(1));
    ::shmctl(small, IPC_RMID, nullptr);
    // Nothing of the failed open is left behind: the next open succeeds.
    ASSERT_TRUE(device->DeviceOpenController(1)) << "kind " << lastKind();
    EXPECT_NE(findCamera(), 0u);
}

TEST_F(DcSimulatorTest, ACameraThatGoesAwayIsReportedWithoutHanging)
{
    const int32_t source = openCamera();
    ASSERT_NE(source, 0);
    goAway();
    const auto started = std::chrono::steady_clock::now();
    bool lost = false;
    for (int i = 0; i < 300 && !lost; ++i) {
        DcDeviceEvent event{};
        device->DeviceGetNextEvent(source, &event);
        lost = event.ulEvent == 99 || event.ulEvent == 9; // lost, or the poll itself failed (no device)
        platform::RunLoop::current().runOnce(20ms);
    }
    EXPECT_TRUE(lost);
    DeviceRangeRecord range{};
    range.header.lSourceID = source;
    EXPECT_FALSE(device->DeviceCompressionLevel(&range, 0));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 60s);
    device->DeviceSourceClose(source, 0);
}

} // namespace

// Long exposures against the driver's bound, both on one clock seam: the
// bound cut from 60 s to 300 ms, the camera's time exposure on a time scale
// and the bulb held by the test. A time exposure of 30 s lasting 2 s here, and
// a bulb held for 2 s (a ten-minute bulb at the bound's scale is 3 s), each
// run many times past the bound and still end with their picture: the
// controller asks the camera again and again, and no single question waits
// for the exposure.
TEST_F(DcSimulatorTest, ExposuresLongerThanTheDriversBoundEndWithTheirPicture)
{
    struct Bound {
        Bound() { ::setenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS", "300", 1); }
        ~Bound() { ::unsetenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS"); }
    } bound;
    core->setExposureTimeScale(1.0 / 15);
    const int32_t source = openCamera();
    ASSERT_NE(source, 0);
    const auto set = [&](uint32_t code, std::vector<uint8_t> value) {
        return core->handle(sim::Command{0x1016, 900, {code}}, &value).code;
    };
    ASSERT_EQ(set(0x500E, {1, 0}), 0x2001); // manual
    ASSERT_EQ(set(0xD100, {0x01, 0x00, 0x1E, 0x00}), 0x2001); // 30 s
    DcDeviceEvent event{};
    while (!device->DeviceGetNextEvent(source, &event) && event.ulEvent != 0)
        event = DcDeviceEvent{};

    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(shootOne(source, event));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 1900ms);

    ASSERT_EQ(set(0xD100, {0xFF, 0xFF, 0xFF, 0xFF}), 0x2001); // bulb
    DeviceActionRecord open{};
    open.header.lSourceID = source;
    open.ulParam2 = 1; // the shutter opens; the exposure ends when told
    ASSERT_TRUE(device->DeviceTakePicture(&open)) << "kind " << lastKind();
    for (const auto until = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < until;)
        platform::RunLoop::current().runOnce(50ms);
    DeviceActionRecord end{};
    end.header.lSourceID = source;
    ASSERT_TRUE(device->DeviceTerminateBulb(&end)) << "kind " << lastKind();
    EXPECT_TRUE(waitEvent(source, 96, event));
    EXPECT_TRUE(device->DeviceSourceClose(source, 0));
}

// A RAW of a pair whose transfer the host cancels while the pictures also go
// to the card: a camera that answers the cancel busy leaves the image where it
// is; the poll reads nothing of it, whether the image stays, leaves memory at
// once or leaves it part way.
class DcCancelBusyTest : public DcSimulatorTest, public ::testing::WithParamInterface<const char*> {
public:
    DcCancelBusyTest() { EXPECT_TRUE(sim::parseFault(GetParam(), faults)) << GetParam(); }
};

TEST_P(DcCancelBusyTest, TheBusyCancelReadsNothingOfTheImage)
{
    const int32_t source = openCamera();
    ASSERT_NE(source, 0);
    DeviceRangeRecord setting{};
    setting.header.lSourceID = source;
    setting.lValue = 8; // RAW and JPEG
    ASSERT_TRUE(device->DeviceCompressionLevel(&setting, 1)) << "kind " << lastKind();
    setting.lValue = 2; // card and camera memory
    ASSERT_TRUE(device->DeviceSaveMedia(&setting, 1)) << "kind " << lastKind();
    setting.lValue = 1; // the RAW is not wanted
    ASSERT_TRUE(device->DeviceRawJpegTransferStatus(&setting, 1)) << "kind " << lastKind();
    ASSERT_TRUE(device->DeviceSetCallbacks([](uint32_t, void*) {}, &LogLines::write));
    LogLines::clear();
    DeviceActionRecord shoot{};
    shoot.header.lSourceID = source;
    ASSERT_TRUE(device->DeviceTakePicture(&shoot)) << "kind " << lastKind();
    DcDeviceEvent event{};
    for (int i = 0; i < 100 && !LogLines::has("[CancelImgSdram"); ++i) {
        event = DcDeviceEvent{};
        device->DeviceGetNextEvent(source, &event);
        platform::RunLoop::current().runOnce(10ms);
    }
    EXPECT_TRUE(LogLines::has("IsRAWofRawJpegImage_SDRAM = 1,DC_IsCancelSdram = 1,DC_IsCard_Sdram = 1"));
    const std::vector<std::string> log = LogLines::snapshot();
    const auto cancel = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("[CancelImgSdram") != std::string::npos;
    });
    ASSERT_NE(cancel, log.end());
    EXPECT_NE(std::find_if(cancel, log.end(),
                           [](const std::string& line) { return line.find("Rsp:0x2019") != std::string::npos; }),
              log.end())
        << "the camera answered the cancel busy";
    EXPECT_FALSE(LogLines::has(" CheckFileInfo "));
    EXPECT_FALSE(LogLines::has(" ReadAllDataForDelete "));
    device->DeviceSourceClose(source, 0); // the camera may be gone already
}

INSTANTIATE_TEST_SUITE_P(Ways, DcCancelBusyTest, ::testing::Values("cancelbusy:1", "cancelgone:1", "cancelcut:1"));
