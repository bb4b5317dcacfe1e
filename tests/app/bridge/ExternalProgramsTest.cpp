#include "app/bridge/AppController.h"
#include "app/bridge/ExternalPrograms.h"
#include "app/bridge/TrovNotifications.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace solvane::bridge;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Turns the main run loop until `done`, for five seconds at the most.
bool waitFor(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        platform::RunLoop::main().runOnce(20ms);
    }
    return true;
}

TEST(ExternalPrograms, OnlyAbsolutePathsToExecutableFilesAreStarted)
{
    EXPECT_FALSE(HvLSIsPlainFileAtPath(""));
    EXPECT_FALSE(HvLSIsPlainFileAtPath("true"));
    EXPECT_FALSE(HvLSIsPlainFileAtPath("/tmp"));
    EXPECT_TRUE(HvLSIsPlainFileAtPath("/bin/true"));
    EXPECT_FALSE(launchBLT2Starter("/tmp"));

    // A tool that leaves a mark with its arguments shows what it was given.
    const fs::path folder = fs::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") / ("tools-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path tool = folder / "tool.sh";
    std::ofstream(tool) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" << (folder / "args").string() << "\"\n";
    fs::permissions(tool, fs::perms::owner_all);
    EXPECT_TRUE(HvLSLaunchToolAtPathAndArguments(tool.string(), {"/pictures/a b;rm -rf.jpg"}));
    for (int i = 0; i < 100 && !fs::exists(folder / "args"); ++i)
        std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(50ms);
    std::ifstream in(folder / "args");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "/pictures/a b;rm -rf.jpg|");
    fs::remove_all(folder);
}

TEST(ExternalPrograms, LanguageKey)
{
    EXPECT_EQ(getLang(nullptr), "JP");
    EXPECT_EQ(getLang(""), "JP");
    EXPECT_EQ(getLang("en"), "EN");
}

TEST(ExternalPrograms, ImportOfAForeignSettingsStateCarriesZeros)
{
    const std::uint8_t junk[40] = {1, 2, 3};
    testing::internal::CaptureStdout();
    const ImportedSettings s = readSHD2File(junk, sizeof junk);
    testing::internal::GetCapturedStdout();
    // Every number reads 0 and every flag off.
    EXPECT_FALSE(s.values.empty());
    for (const auto& [name, value] : s.values)
        EXPECT_EQ(value, 0) << name;
    EXPECT_EQ(s.flags.size(), 3u);
    for (const auto& [name, on] : s.flags)
        EXPECT_FALSE(on) << name;
    EXPECT_EQ(s.SHD2DeviceName, "UNKNOWNCAMERA");

    std::vector<std::uint8_t> v4 = {0xe0, 0xd9, 0xb0, 0x89, 0x60, 0xd1, 0xd2, 0x11, 0xa9, 0x0a, 0x00, 0xaa, 0x00, 0xb1, 0xc1, 0xb7, 4, 0};
    v4.resize(v4.size() + 4 + 2 + 12 + 4 + 2 + 2, 0);
    v4.push_back(1); // ISO auto on
    const ImportedSettings imported = readSHD2File(v4.data(), v4.size());
    EXPECT_EQ(imported.flags.at("SHD2ISOAuto"), true);
    EXPECT_EQ(imported.values.at("SHD2InternalFlashCompValue"), 0);
    EXPECT_EQ(imported.values.at("SHD2ISOValue"), 0); // not in the file
    EXPECT_EQ(imported.flags.at("SHD2MovieISOAuto"), false);
}

// The controller keeps what it imported; the notice carries nothing, the
// observer reads the kept settings from the controller. A state that cannot
// be read is still announced.
TEST(ExternalPrograms, TheControllerKeepsTheImportedSettingsAndItsNoticeCarriesNone)
{
    AppController controller;
    std::vector<bool> seen; // the kept ISO-auto flag at each notice
    std::vector<bool> onMain;
    auto id = platform::NotificationCenter::defaultCenter().addObserver(std::string(Constants::loadSHD2FileNotif), nullptr,
        [&](const platform::Notification& n) {
            EXPECT_TRUE(n.userInfo.empty());
            seen.push_back(controller.importedSettings().flags.at("SHD2ISOAuto"));
            onMain.push_back(platform::RunLoop::isMainThread());
        });
    std::vector<std::uint8_t> v4 = {0xe0, 0xd9, 0xb0, 0x89, 0x60, 0xd1, 0xd2, 0x11, 0xa9, 0x0a, 0x00, 0xaa, 0x00, 0xb1, 0xc1, 0xb7, 4, 0};
    v4.resize(v4.size() + 4 + 2 + 12 + 4 + 2 + 2, 0);
    v4.push_back(1); // ISO auto on
    testing::internal::CaptureStdout();
    controller.loadSHD2File(v4.data(), v4.size());
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(controller.importedSettings().flags.at("SHD2ISOAuto"));
    // On the main thread the observer has applied the import when it returns.
    EXPECT_EQ(seen.size(), 1u);
    const std::uint8_t junk[40] = {1, 2, 3};
    testing::internal::CaptureStdout();
    controller.loadSHD2File(junk, sizeof junk);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(controller.importedSettings().flags.at("SHD2ISOAuto"));
    EXPECT_EQ(seen.size(), 2u);
    // From another thread the notice still reaches its observer on the main thread.
    testing::internal::CaptureStdout();
    std::thread([&] { controller.loadSHD2File(v4.data(), v4.size()); }).join();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(waitFor([&] { return seen.size() == 3; }));
    platform::NotificationCenter::defaultCenter().removeObserver(id);
    EXPECT_EQ(seen, (std::vector<bool> {true, false, true}));
    EXPECT_EQ(onMain, (std::vector<bool> {true, true, true}));
}

// The camera that wrote a settings state, from its model code and, in the
// two families told apart by it, its camera type; both are signed 16-bit.
TEST(ExternalPrograms, ModelCodesNameTheCameras)
{
    struct Case {
        std::int32_t model;
        std::int32_t type;
        const char* name;
    };
    const Case cases[] = {
        {257, 0, "W71"}, {258, 9, "W80"}, {259, 0, "W750/W750s"}, {260, 1, "W5"}, {260, 2, "W5s"},
        {261, 0, "W90"}, {1025, 0, "Y 1"}, {1026, 0, "Y 5"}, {1027, 0, "Y 10"}, {1028, 3, "Y 20"},
        {1029, 0, "Q 700"}, {1030, 0x10, "Y 40"}, {1030, 0x20, "Y RT"}, {1030, 0x40, "Y 10_2"},
        {1030, 0x80, "Y 20_2"},
        // Unknown: a model code, a type within a family told by type, the empty record's 0.
        {262, 0, "UNKNOWNCAMERA"}, {1024, 0, "UNKNOWNCAMERA"}, {260, 7, "UNKNOWNCAMERA"},
        {1030, 0, "UNKNOWNCAMERA"}, {0, 0, "UNKNOWNCAMERA"},
        // Only the low 16 bits count.
        {0x10000 + 1028, 0, "Y 20"}, {1030, 0x10000 + 0x10, "Y 40"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cameraModelName(c.model, c.type), c.name) << c.model << " " << c.type;
}

} // namespace
