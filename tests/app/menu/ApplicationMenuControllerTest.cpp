#include "app/menu/ApplicationMenuController.h"
#include "../panes/settingpane/WriteRoadHostDouble.h"
#include "../utilities/AppServicesDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "FakeMenuCamera.h"
#include "MenuDoubles.h"

#include "app/shared/Constants.h"

#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace std::chrono_literals;
using namespace solvane;
using menu::CameraItem;

namespace {

class MenuCommandsTest : public ::testing::Test {
protected:
    MenuCommandsTest()
    {
        app.connectedDeviceDetails = model;
        road = std::make_unique<solvane::camera::CameraRoad>(&camera, nullptr,
            settingpanetest::roadHost([this] { return app.connectedDeviceDetails; }, {},
                [this](std::string_view name) { posts.emplace_back(name); }),
            "test camera");
        host.cameraRoad = road.get();
        host.marks = {
            {CameraItem::pcModeLock, true}, {CameraItem::imageMonitorOff, false}, {CameraItem::hdmiRecording, false}};
        controller = std::make_unique<menu::ApplicationMenuController>(app, host, undoHost, host);
    }
    void settle(int sets)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (markSets < sets && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(5ms);
        ASSERT_EQ(markSets, sets);
    }

    FakeMenuCamera camera;
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    std::shared_ptr<bridge::DeviceDetails> model = std::make_shared<bridge::DeviceDetails>();
    // The road's posts and the controller's land in one list.
    MenuHostDouble host;
    UndoHostDouble undoHost;
    std::map<CameraItem, bool>& marks = host.marks;
    int& markSets = host.markSets;
    std::vector<std::int32_t>& counted = host.counted;
    std::vector<std::string>& posts = host.posts;
    std::unique_ptr<solvane::camera::CameraRoad> road;
    std::unique_ptr<menu::ApplicationMenuController> controller;
};

} // namespace

// The checked lock item locks the camera and counts once; the mark follows
// what the camera reports; choosing it again releases and counts nothing.
TEST_F(MenuCommandsTest, LockFollowsTheCamera)
{
    controller->pcHostEnableAction();
    settle(1);
    EXPECT_EQ(camera.log().front(), "bool 5=1");
    EXPECT_EQ(model->release().isPCModeLockCamera, 1);
    EXPECT_FALSE(marks[CameraItem::pcModeLock]);
    EXPECT_EQ(counted, std::vector<std::int32_t> {menu::kPcLockUsageFeature});
    EXPECT_EQ(posts.front(), Constants::expourseReleaseCloseNotif);

    controller->pcHostEnableAction();
    settle(2);
    EXPECT_EQ(camera.log().back(), "bool 5=0");
    EXPECT_TRUE(marks[CameraItem::pcModeLock]);
    EXPECT_EQ(counted.size(), 1u);
}

// Each use of a camera command posts "UpdateUINotif" once: the command's
// own post, none more from the road when the camera has answered.
TEST_F(MenuCommandsTest, EachCommandPostsTheScreensUpdateOnce)
{
    controller->pcHostEnableAction();
    controller->turnOFFtheCameraImageMonitorAction();
    controller->controlHDMIExternalRecordingAction();
    settle(3);
    for (int i = 0; i < 10; ++i)
        platform::RunLoop::main().runOnce(5ms);
    EXPECT_EQ(std::count(posts.begin(), posts.end(), std::string(Constants::updateUINotif)), 3);
}

// Checked writes 0, unchecked 1; the mark is the read-back's.
TEST_F(MenuCommandsTest, MonitorAndHdmiWriteTheOppositeAndShowTheReadBack)
{
    controller->turnOFFtheCameraImageMonitorAction();
    controller->controlHDMIExternalRecordingAction();
    settle(2);
    EXPECT_EQ(camera.log()[0], "enum 101=1");
    EXPECT_EQ(camera.log()[1], "enum 102=1");
    EXPECT_TRUE(marks[CameraItem::imageMonitorOff]);
    EXPECT_TRUE(marks[CameraItem::hdmiRecording]);
    EXPECT_EQ(model->movie().changeMonitorOffStatusCurrentIndex, 1);
    ASSERT_TRUE(model->movie().changeMonitorOffStatusArray);
    EXPECT_EQ(model->movie().changeMonitorOffStatusArray->size(), 4u);
}

// Another camera connected before the answer: the read-back stays out of its
// model, and each mark is set from that camera's own state. Every item
// shows checked, so the written camera's read-back would uncheck it.
TEST_F(MenuCommandsTest, MarksFollowTheCameraConnectedWhenTheAnswerComes)
{
    struct Case {
        CameraItem item;
        void (menu::ApplicationMenuController::*command)();
    } cases[] = {{CameraItem::pcModeLock, &menu::ApplicationMenuController::pcHostEnableAction},
        {CameraItem::imageMonitorOff, &menu::ApplicationMenuController::turnOFFtheCameraImageMonitorAction},
        {CameraItem::hdmiRecording, &menu::ApplicationMenuController::controlHDMIExternalRecordingAction}};
    int sets = 0;
    for (const Case& c : cases) {
        app.connectedDeviceDetails = model;
        marks[c.item] = true;
        ((*controller).*c.command)();
        // Unlocked, monitor off, HDMI control on: each mark checked.
        auto other = std::make_shared<bridge::DeviceDetails>();
        other->release().isPCModeLockCamera = 0;
        other->movie().changeMonitorOffStatusCurrentIndex = 1;
        other->movie().externalRecordingControlStatusCurrentIndex = 1;
        app.connectedDeviceDetails = other;
        settle(++sets);
        EXPECT_TRUE(marks[c.item]) << static_cast<int>(c.item);
        EXPECT_EQ(other->release().isPCModeLockCamera, 0);
        EXPECT_EQ(other->movie().changeMonitorOffStatusCurrentIndex, 1);
        EXPECT_EQ(other->movie().externalRecordingControlStatusCurrentIndex, 1);
        EXPECT_FALSE(other->movie().changeMonitorOffStatusArray);
    }
}

// The marks by the camera's state, unreadable values included.
TEST(CheckMarks, FromTheModel)
{
    bridge::DeviceDetails d;
    struct Case {
        std::int32_t lock, monitor, hdmi;
        bool lockMark, monitorMark, hdmiMark;
    } cases[] = {{1, 1, 0, false, true, false}, {0, 0, 1, true, false, true}, {-127, -1, -1, true, false, true}};
    for (const Case& c : cases) {
        d.release().isPCModeLockCamera = c.lock;
        d.movie().changeMonitorOffStatusCurrentIndex = c.monitor;
        d.movie().externalRecordingControlStatusCurrentIndex = c.hdmi;
        EXPECT_EQ(menu::checkMarkFor(CameraItem::pcModeLock, &d), c.lockMark);
        EXPECT_EQ(menu::checkMarkFor(CameraItem::imageMonitorOff, &d), c.monitorMark);
        EXPECT_EQ(menu::checkMarkFor(CameraItem::hdmiRecording, &d), c.hdmiMark);
    }
    EXPECT_EQ(menu::checkMarkFor(CameraItem::pcModeLock, nullptr), std::nullopt);
    EXPECT_EQ(menu::checkMarkFor(CameraItem::imageMonitorOff, nullptr), false);
}

// Without a camera only the dialogs' close is posted.
TEST_F(MenuCommandsTest, WithoutACameraNothingIsWritten)
{
    app.connectedDeviceDetails = nullptr;
    controller->pcHostEnableAction();
    controller->turnOFFtheCameraImageMonitorAction();
    platform::RunLoop::main().runOnce(20ms);
    EXPECT_EQ(posts, std::vector<std::string> {std::string(Constants::expourseReleaseCloseNotif)});
    EXPECT_TRUE(camera.log().empty());
}

// Version information closes the detached dialogs, shows the About window
// only while no other modal window runs, and is counted either way.
TEST(VersionInfo, ShownUnlessAModalWindowRunsCountedAlways)
{
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    MenuHostDouble host;
    UndoHostDouble undoHost;
    menu::ApplicationMenuController controller(app, host, undoHost, host);
    controller.versionInfo();
    host.modal = true;
    controller.versionInfo();
    EXPECT_EQ(host.aboutShown, 1);
    EXPECT_EQ(host.counted, (std::vector<std::int32_t> {12703, 12703}));
    EXPECT_EQ(host.posts, (std::vector<std::string>(2, std::string(Constants::closePopUpNotify))));
}

TEST(HelpPage, OnlyATwoLetterCodeMakesAPath)
{
    EXPECT_EQ(menu::helpPagePath("/r", "en"), "/r/Helps/EN/Index.html");
    EXPECT_EQ(menu::helpPagePath("/r", "JP"), "/r/Helps/JP/Index.html");
    for (const char* bad : {"", "E", "ENG", "..", "e/", "e\n"})
        EXPECT_EQ(menu::helpPagePath("/r", bad), std::nullopt) << bad;
}

// An opened page is told on standard output; a missing page or a handler
// that fails opens or tells nothing.
TEST(HelpPage, AnOpenedPageIsToldOnTheConsole)
{
    const auto resources = std::filesystem::temp_directory_path() / ("help-" + std::to_string(::getpid()));
    std::filesystem::create_directories(resources / "Helps" / "EN");
    std::ofstream(resources / "Helps" / "EN" / "Index.html") << "<html></html>";
    const struct {
        const char* language;
        bool opens;
        const char* expected;
    } cases[] = {{"en", true, "default browser was successfully opened\n"}, {"en", false, ""}, {"FR", true, ""}};
    for (const auto& c : cases) {
        std::vector<std::string> opened;
        std::ostringstream console;
        menu::openHelpPage(resources.string(), c.language, [&](const std::string& page) {
            opened.push_back(page);
            return c.opens;
        }, console);
        EXPECT_EQ(console.str(), c.expected) << c.language << c.opens;
        EXPECT_EQ(opened.size(), std::string_view(c.language) == "en" ? 1u : 0u) << c.language;
    }
    std::filesystem::remove_all(resources);
}

// Help opens the page of the facade's language, the "JP" one without a
// facade, and counts the use after the page opened, also when none did.
TEST(HelpCommand, OpensTheFacadesLanguageOrJapaneseThenCounts)
{
    const auto resources = std::filesystem::temp_directory_path() / ("help-command-" + std::to_string(::getpid()));
    for (const char* code : {"EN", "JP"}) {
        std::filesystem::create_directories(resources / "Helps" / code);
        std::ofstream(resources / "Helps" / code / "Index.html") << "<html></html>";
    }
    const struct {
        std::optional<std::string> language;
        bool withResources;
        const char* page;
    } cases[] = {{"EN", true, "EN"}, {std::nullopt, true, "JP"}, {"FR", true, nullptr}, {"EN", false, nullptr}};
    for (const auto& c : cases) {
        AppServicesDouble appServices;
        utilities::AppState app {appServices};
        MenuHostDouble host;
        UndoHostDouble undoHost;
        host.language = c.language;
        if (c.withResources)
            host.resources = resources.string();
        menu::ApplicationMenuController controller(app, host, undoHost, host);
        controller.help();
        const std::vector<std::string> pages = c.page
            ? std::vector<std::string> {(resources / "Helps" / c.page / "Index.html").string()}
            : std::vector<std::string> {};
        const std::string label = c.language.value_or("no facade") + (c.withResources ? "" : ", no resources");
        EXPECT_EQ(host.opened, pages) << label;
        EXPECT_EQ(host.counted, std::vector<std::int32_t> {menu::kHelpUsageFeature}) << label;
        EXPECT_EQ(host.opensAtCounts, std::vector<std::size_t> {pages.size()}) << label;
    }
    std::filesystem::remove_all(resources);
}

// Every shortcut is a shortcut row of the main menu, and each posts its
// button's name; the live-view ones only beep without the screen.
TEST(ShortcutCommands, RowsOfTheMenuPostTheirButtonsNames)
{
    const std::vector<std::string> menuCommands = {
#define MAIN_MENU_ITEM(outlet, parent, titleKey, group, command, key, modifiers, checkable) command,
#include "app/shell/MainMenuItems.def"
#undef MAIN_MENU_ITEM
    };
    EXPECT_EQ(menu::shortcutCommands().size(), 37u);
    for (const auto& s : menu::shortcutCommands())
        EXPECT_NE(std::find(menuCommands.begin(), menuCommands.end(), s.command), menuCommands.end()) << s.command;

    AppServicesDouble appServices;

    utilities::AppState app {appServices};
    MenuHostDouble host;
    UndoHostDouble undoHost;
    menu::ApplicationMenuController c(app, host, undoHost, host);
    EXPECT_TRUE(c.runShortcut("exposureCompensationoBackButtonAction:"));
    EXPECT_TRUE(c.runShortcut("movieButtonAction:"));
    EXPECT_TRUE(c.runShortcut("lVfocusLeftArrow2ButtonButtonAction:"));
    EXPECT_EQ(host.beeps, 1);
    host.liveView = true;
    EXPECT_TRUE(c.runShortcut("lVfocusLeftArrow2ButtonButtonAction:"));
    EXPECT_FALSE(c.runShortcut("Undoview:"));
    EXPECT_EQ(host.posts, (std::vector<std::string> {"exposureCompensationBack_MenuShrotcutNotif",
                         "MoviewshortcutKeyActionNotif", "lVZfocusLeftArrow2ButtonAction_MenuShrotcutNotif"}));
}

// Keep in front and Mute each toggle their own mark, with the restore
// record's flag when there is a record, and post their notification once
// per use; keep in front sets the main window's level first, once per use,
// and Mute touches no level. Without a record they work all the same.
TEST(MenuWindowCommands, CheckableItemsWithAndWithoutARestoreRecord)
{
    using Controller = menu::ApplicationMenuController;
    struct Item {
        void (Controller::*use)();
        bool MenuHostDouble::*mark;
        bool MenuHostDouble::*otherMark;
        bool settings::RestoreModal::*kept;
        std::string notification;
    };
    const Item items[] = {
        {&Controller::frontScreenAlwayson, &MenuHostDouble::frontScreen, &MenuHostDouble::mute,
            &settings::RestoreModal::isFrontScreen, "windowLevelNotif"},
        {&Controller::muteSoundAction, &MenuHostDouble::mute, &MenuHostDouble::frontScreen,
            &settings::RestoreModal::isMute, "muteSoundNotif"},
    };
    for (const Item& item : items) {
        const bool keepInFront = item.use == &Controller::frontScreenAlwayson;
        for (const bool record : {false, true}) {
            SCOPED_TRACE(item.notification + (record ? " with a record" : " without a record"));
            AppServicesDouble appServices;
            utilities::AppState app {appServices};
            if (record)
                app.restoreSetting = settings::RestoreModal {};
            MenuHostDouble host;
            UndoHostDouble undo;
            Controller c(app, host, undo, host);
            for (const bool on : {true, false}) {
                (c.*item.use)();
                EXPECT_EQ(host.*item.mark, on);
                EXPECT_FALSE(host.*item.otherMark);
                if (record) {
                    EXPECT_EQ((*app.restoreSetting).*item.kept, on);
                }
            }
            EXPECT_EQ(host.posts, (std::vector<std::string>(2, item.notification)));
            EXPECT_EQ(host.levels, keepInFront ? (std::vector<bool> {true, false}) : std::vector<bool> {});
            EXPECT_EQ(host.postsAtLevels, keepInFront ? (std::vector<std::size_t> {0, 1}) : std::vector<std::size_t> {});
        }
    }
}

// Hide puts the windows out of sight and says so; it closes and stops nothing.
TEST(MenuWindowCommands, HideHidesTheWindowsAndWritesCloseTheApp)
{
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    app.connectedDeviceDetails = std::make_shared<bridge::DeviceDetails>();
    MenuHostDouble host;
    UndoHostDouble undo;
    menu::ApplicationMenuController c(app, host, undo, host);
    c.QuitAppMasterview();
    EXPECT_EQ(host.hides, 1);
    EXPECT_EQ(host.out.str(), "Close the App\n");
    EXPECT_TRUE(app.connectedDeviceDetails);
}
