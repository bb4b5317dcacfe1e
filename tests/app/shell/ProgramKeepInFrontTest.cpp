// Keep in front, chosen in the program's menu while the options window is
// open, reaches that window through the program's own wiring; and a skin
// tone change reaches the camera refreshes through it.
#include "app/bridge/HalvoUIManager.h"
#include "app/shell/AppDelegate.h"
#include "app/options/OptionsWindow.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shell/MainMenuBar.h"
#include "app/shell/Program.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Alert.h"

#include "../shared/CapturedLog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The program on the staged resources but without the camera module, so
// that it runs as it does with no camera, whatever else the build staged.
class ProgramKeepInFront : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const char* stage = std::getenv("SOLVANE_STAGE_DIR");
        ASSERT_NE(stage, nullptr) << "SOLVANE_STAGE_DIR is not set";
        const fs::path real(stage);
        own_ = fs::temp_directory_path() / ("program-keep-in-front-" + std::to_string(getpid()));
        const fs::path own = own_ / "stage";
        fs::remove_all(own_);
        fs::create_directories(own / "lib" / "solvane");
        fs::create_directories(own / "share");
        fs::create_directory_symlink(real / "share" / "solvane", own / "share" / "solvane");
        setenv("SOLVANE_STAGE_DIR", own.c_str(), 1);
        language_ = solvane::shell::Program::prepare();
        static int argc = 1;
        static char name[] = "Solvane";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    static void TearDownTestSuite()
    {
        app_.reset();
        std::error_code ignored;
        fs::remove_all(own_, ignored);
    }

    // The item at `keys` (texts of the language file) of the program's menu bar.
    static QAction* menuItem(QMenuBar& bar, const std::vector<const char*>& keys)
    {
        QList<QAction*> actions = bar.actions();
        for (std::size_t level = 0;; ++level) {
            const QString title = QString::fromStdString(HvLocalizedString(keys[level]));
            QAction* found = nullptr;
            for (QAction* a : actions)
                if (a->isVisible() && a->text().remove('&') == title)
                    found = a;
            if (!found || level + 1 == keys.size())
                return found;
            if (!found->menu())
                return nullptr;
            // A menu brings its items up to date as it opens.
            emit found->menu()->aboutToShow();
            actions = found->menu()->actions();
        }
    }

    static solvane::options::OptionsWindow* shownOptions()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* options = dynamic_cast<solvane::options::OptionsWindow*>(w); options && options->isVisible())
                return options;
        return nullptr;
    }

    static inline fs::path own_;
    static inline std::string language_;
    static inline std::unique_ptr<QApplication> app_;
};

} // namespace

// Each choice of keep in front moves the open options window: the pop-up-menu
// level on, the normal level off. The item is disabled while the window is
// open, with the rest of the menu, so the test enables it to reach the
// program's handler. Once the window has closed, the item moves the main window.
TEST_F(ProgramKeepInFront, MovesTheOpenOptionsWindow)
{
    using platform::ui::kNormalWindowLevel;
    using platform::ui::kPopUpMenuWindowLevel;
    solvane::shell::Program program(*app_, language_);
    program.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.menuBar().isVisible(); }, 30000)) << "the main window did not show";
    QWidget& main = *program.menuBar().window();
    QAction* front = menuItem(program.menuBar(), {"IDS_MAINMENU_ENVIRONMENT", "IDS_MAINMENU_FRONT_SCREEN"});
    QAction* options = menuItem(program.menuBar(), {"IDS_MAINMENU_ENVIRONMENT", "IDS_MAINMENU_OPTIONS"});
    ASSERT_NE(front, nullptr);
    ASSERT_NE(options, nullptr);
    ASSERT_FALSE(front->isChecked());

    // The options window runs its own loop: the choices are made from within it.
    std::vector<int> levels;
    bool frontWhileOpen = true;
    bool ran = false;
    QTimer inside;
    inside.setInterval(10);
    QObject::connect(&inside, &QTimer::timeout, [&] {
        auto* window = shownOptions();
        if (ran || !window)
            return;
        ran = true;
        inside.stop();
        levels.push_back(platform::ui::windowLevel(*window));
        // The open window takes the menu away, this item with it; enabled
        // again, its choice runs the program's own handler.
        frontWhileOpen = front->isEnabled();
        for (int choice = 0; choice < 3; ++choice) {
            front->setEnabled(true);
            front->trigger();
            levels.push_back(platform::ui::windowLevel(*window));
        }
        window->cancelPressed();
    });
    inside.start();
    options->trigger();
    inside.stop();
    ASSERT_TRUE(ran) << "the options window did not open";
    EXPECT_FALSE(frontWhileOpen);
    EXPECT_EQ(levels, (std::vector<int> {kPopUpMenuWindowLevel, kPopUpMenuWindowLevel, kNormalWindowLevel,
                          kPopUpMenuWindowLevel}));
    EXPECT_TRUE(front->isChecked());

    ASSERT_EQ(shownOptions(), nullptr);
    ASSERT_TRUE(front->isEnabled());
    front->trigger();
    EXPECT_FALSE(front->isChecked());
    EXPECT_EQ(platform::ui::windowLevel(main), kNormalWindowLevel);

    main.close();
    EXPECT_TRUE(program.finish());
}

// The same program, for the notifications its wiring hands on.
using ProgramWiring = ProgramKeepInFront;

// The skin tone's change asks for its refresh as it is posted: a refresh
// asked for right after the post comes after it. Without a camera the skin
// tone's refresh ends as one dropped.
TEST_F(ProgramWiring, TheSkinToneChangeAsksForItsRefreshAsItIsPosted)
{
    solvane::shell::Program program(*app_, language_);
    program.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.menuBar().isVisible(); }, 30000)) << "the main window did not show";
    auto* refreshes = program.delegate().uiManager();
    ASSERT_NE(refreshes, nullptr);
    bool settled = false;
    refreshes->whenCaughtUp([&] { settled = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled; }, 30000));

    std::string seenAfter;
    bool after = false;
    {
        CapturedLog log;
        platform::NotificationCenter::defaultCenter().post("SkinToneBalanceAdjustChanged");
        refreshes->whenCaughtUp([&] {
            after = true;
            seenAfter = log.text();
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return after; }, 30000));
    }
    EXPECT_NE(seenAfter.find("capability sync: a refresh of a camera no longer connected was dropped"), std::string::npos);

    program.menuBar().window()->close();
    EXPECT_TRUE(program.finish());
}
