// Camera-settings files as a photographer uses them on the simulated Y 20:
// a file changed outside the program brings its shutter speed to the camera,
// and the grid and the shutter dialog show that speed; the older
// application's settings saved on another model are refused; a main window
// kept in front steps down while a panel is up.
#include "../shootingsettings/GridCells.h"
#include "UserTest.h"

#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"
#include "app/settingsfile/codec/HsfCodec.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Alert.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <QAction>

#include <atomic>
#include <mutex>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

using namespace usertest;
using solvane::shootingsettings::CellId;
namespace fs = std::filesystem;
namespace hsf = solvane::settingsfile;

namespace {

constexpr std::uint16_t kShutterSpeed = 0xD100;
constexpr int kShutterValue = 7; // the file's value of the shutter speed's position

class SettingsFileUser : public UserTest {
protected:
    fs::path folder()
    {
        const fs::path f = fs::path(std::getenv("HOME")) / "camera settings";
        fs::create_directories(f);
        return f;
    }
    static QFileDialog* panel()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    // A menu item that opens a panel, the path typed into it and confirmed.
    void throughPanel(const QStringList& item, const fs::path& path)
    {
        chooseMenu(item);
        ASSERT_TRUE(waitUntil([] { return panel() != nullptr; })) << item.join(" ").toStdString();
        auto* name = panel()->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        // The folder picked in the panel, then the file's name typed.
        panel()->setDirectory(QString::fromStdString(path.parent_path().string()));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString::fromStdString(path.filename().string()));
        settle(200ms);
        if (QCompleter* c = name->completer(); c && c->popup() && c->popup()->isVisible())
            typeKey(Qt::Key_Escape, Qt::NoModifier, c->popup());
        auto* buttons = panel()->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_TRUE(buttons);
        QPushButton* confirm = buttons->button(QDialogButtonBox::Save) ? buttons->button(QDialogButtonBox::Save)
                                                                      : buttons->button(QDialogButtonBox::Open);
        ASSERT_TRUE(confirm);
        click(confirm);
        ASSERT_TRUE(waitUntil([] { return panel() == nullptr; })) << "the panel stays";
    }
    static std::vector<std::uint8_t> bytesOf(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string gridShutter()
    {
        auto* c = gridCell(mainWindow(), CellId::ShutterSpeed);
        return c ? c->look().title() : std::string("(no cell)");
    }
    static std::vector<platform::ui::Alert*> shownAlerts()
    {
        std::vector<platform::ui::Alert*> alerts;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* alert = dynamic_cast<platform::ui::Alert*>(w); alert && alert->isVisible())
                alerts.push_back(alert);
        return alerts;
    }
};

// Counts the grid's refresh trace while it lives.
struct GridRefreshes {
    GridRefreshes()
    {
        solvane::applog::setThreshold(solvane::applog::Level::info);
        solvane::applog::setSink([this](solvane::applog::Level, std::string_view line) {
            if (line == "updateUI-------->")
                ++count;
            std::lock_guard l(m);
            all += std::string(line) + "\n";
        });
    }
    ~GridRefreshes()
    {
        solvane::applog::setSink(nullptr);
        solvane::applog::setThreshold(solvane::applog::Level::warning);
    }
    std::atomic<int> count {0};
    std::mutex m;
    std::string all;
};

} // namespace

// One apply, one refresh of the grid of its own: opened on the Y 20, a saved
// file and the older application's settings refresh the grid from the end
// of the apply, not once per value written. The one other refresh is the
// connection pane's: it answers the notice the closing full read of the
// camera gives. The camera is held in PC mode and already holds what the
// files give it, so it reports no change of its own that the grid would
// follow as well.
TEST_F(SettingsFileUser, OneApplyRefreshesTheGridOnce)
{
    ASSERT_TRUE(waitUntil([&] { return gridShutter() == "1/125"; })) << gridShutter();
    chooseMenu({"Camera", "Camera Controls Enabled"});
    settle(2s);
    const fs::path older = folder() / "from this Y 20.hsf";
    fs::copy_file(fs::path(SETTINGSFILE_FIXTURES) / "older-state.state", older, fs::copy_options::overwrite_existing);
    const fs::path saved = folder() / "camera state.hsf";

    // The controls hidden and shown again tell the apply's start and end.
    int shownOrHidden = 0;
    auto& centre = platform::NotificationCenter::defaultCenter();
    const auto id = centre.addObserver(std::string(Constants::about_option_DisplayNotif), nullptr,
        [&](const platform::Notification&) { ++shownOrHidden; });
    auto open = [&](const fs::path& file) {
        shownOrHidden = 0;
        auto refreshes = std::make_unique<GridRefreshes>();
        throughPanel({"File", "Load Camera Settings..."}, file);
        EXPECT_TRUE(waitUntil([&] { return shownOrHidden >= 2; }, 60s)) << "the apply does not end";
        settle(3s);
        return refreshes;
    };
    // The older settings once to bring the camera to them, then as a user
    // opens them again; the camera's state saved and opened.
    open(older);
    const auto again = open(older);
    constexpr int kRefreshes = 2; // the apply's end, the connection pane's answer to the full read
    EXPECT_EQ(again->count.load(), kRefreshes) << again->all;
    throughPanel({"File", "Save Camera Settings..."}, saved);
    ASSERT_TRUE(waitUntil([&] { return fs::exists(saved); }));
    settle(2s);
    const auto own = open(saved);
    EXPECT_EQ(own->count.load(), kRefreshes) << own->all;
    centre.removeObserver(id);
    chooseMenu({"Camera", "Camera Controls Enabled"});
    settle(1s);
}

// A saved file whose shutter position was set to 30 outside the program:
// opened, the camera takes that speed, the grid and the dialog show it (not
// the speed the camera had), and a file saved again holds 30.
TEST_F(SettingsFileUser, AShutterSpeedFromAFileShowsInTheGridAndTheDialog)
{
    ASSERT_TRUE(waitUntil([&] { return gridShutter() == "1/125"; })) << gridShutter();
    const fs::path saved = folder() / "as shot.hsf";
    throughPanel({"File", "Save Camera Settings..."}, saved);
    ASSERT_TRUE(waitUntil([&] { return fs::exists(saved); }));

    hsf::HsfRead read = hsf::readHsf(bytesOf(saved));
    ASSERT_TRUE(read.file) << read.error;
    ASSERT_NE(read.file->value(kShutterValue), 30);
    read.file->values[kShutterValue - 1] = 30;
    const fs::path outside = folder() / "edited outside.hsf";
    {
        const hsf::HsfWrite w = hsf::writeHsf(*read.file);
        ASSERT_TRUE(w.error.empty()) << w.error;
        std::ofstream(outside, std::ios::binary).write(reinterpret_cast<const char*>(w.bytes.data()), w.bytes.size());
    }
    const auto before = cameraValue(kShutterSpeed);
    throughPanel({"File", "Load Camera Settings..."}, outside);
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kShutterSpeed) != before; }, 60s)) << "the camera kept its speed";
    // The simulated camera states 1/n seconds as 0x0001nnnn.
    const std::uint64_t speed = cameraValue(kShutterSpeed).value_or(0);
    ASSERT_EQ(speed >> 16, 1u) << std::hex << speed;
    const std::string expected = "1/" + std::to_string(speed & 0xFFFF);
    EXPECT_TRUE(waitUntil([&] { return gridShutter() == expected; }, 30s)) << gridShutter() << " for " << expected;

    EXPECT_EQ(gridShutter(), expected);
    auto* cell = gridCell(mainWindow(), CellId::ShutterSpeed);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(waitUntil([&] { return cell->isEnabled(); }, 30s));
    // While the rest of the file is applied the grid opens nothing: the user tries again.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    do
        click(cell);
    while (!waitUntil([&] { return shown("ShutterSpeedVC") != nullptr; }, 2s) && std::chrono::steady_clock::now() < deadline);
    ASSERT_TRUE(shown("ShutterSpeedVC"));
    auto* dialog = dynamic_cast<solvane::shutteraperture::ShutterSpeedVC*>(shown("ShutterSpeedVC"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(std::string(dialog->shutterValueLabel().text()), expected);
    click(cell); // the second press closes it

    const fs::path again = folder() / "saved again.hsf";
    throughPanel({"File", "Save Camera Settings..."}, again);
    ASSERT_TRUE(waitUntil([&] { return fs::exists(again); }));
    const hsf::HsfRead reread = hsf::readHsf(bytesOf(again));
    ASSERT_TRUE(reread.file) << reread.error;
    EXPECT_EQ(reread.file->value(kShutterValue), 30);
}

// The older application's settings saved on a Q 700, opened while the Y 20
// is connected: the warning comes up and the camera keeps its settings (the
// state holds position 0 for the shutter speed, which would have been sent).
TEST_F(SettingsFileUser, AnOlderStateSavedOnAnotherModelIsRefused)
{
    ASSERT_TRUE(waitUntil([&] { return gridShutter() == "1/125"; })) << gridShutter();
    const fs::path state = folder() / "from a Q 700.hsf";
    fs::copy_file(fs::path(SETTINGSFILE_FIXTURES) / "older-state-other-camera.state", state,
        fs::copy_options::overwrite_existing);
    const auto before = cameraValue(kShutterSpeed);
    ASSERT_TRUE(before);
    throughPanel({"File", "Load Camera Settings..."}, state);
    ASSERT_TRUE(waitUntil([] { return !shownAlerts().empty(); }, 20s)) << "no warning";
    const auto alerts = shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // The alert names itself a warning, its text the file refused.
    EXPECT_EQ(alerts.front()->messageText(), "Warning");
    EXPECT_EQ(alerts.front()->informativeText(), "The settings file could not be loaded.");
    click(alerts.front()->alertButtons().front());
    ASSERT_TRUE(waitUntil([] { return shownAlerts().empty(); }));
    // An accepted state would be written within the pass's first pauses.
    settle(5s);
    EXPECT_EQ(cameraValue(kShutterSpeed), before);
    EXPECT_EQ(gridShutter(), "1/125");
}

// A name typed without its extension names a file that is there already:
// the program asks with its own alert, a sheet on the main window, and
// Cancel keeps the old file while OK replaces it with the camera's settings.
TEST_F(SettingsFileUser, SavingOverAFileThereAlreadyAsksWithASheet)
{
    const fs::path there = folder() / "studio.hsf";
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "OK" : "Cancel");
        std::ofstream(there, std::ios::binary) << "old";
        // What the question was, read as it shows; the save waits for its answer.
        struct Asked {
            bool programsAlert = false, onMainWindow = false, windowModal = false;
            std::string question;
        };
        std::optional<Asked> asked;
        QTimer answer;
        answer.setInterval(50);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (asked || !box || !box->isVisible() || qobject_cast<QFileDialog*>(box->parentWidget()))
                return;
            auto* alert = dynamic_cast<platform::ui::Alert*>(box);
            asked = Asked {alert != nullptr, box->parentWidget() == &mainWindow(),
                box->windowModality() == Qt::WindowModal, box->informativeText().toStdString()};
            saveDesktopPicture("settings_file_replace_question.png");
            if (!alert || alert->alertButtons().size() != 2)
                return box->reject();
            click(alert->alertButtons()[replace ? 0 : 1]);
        });
        answer.start();
        ASSERT_NO_FATAL_FAILURE(throughPanel({"File", "Save Camera Settings..."}, folder() / "studio"));
        EXPECT_TRUE(waitUntil([&] { return asked.has_value(); })) << windowsNow();
        answer.stop();
        ASSERT_TRUE(asked);
        EXPECT_TRUE(asked->programsAlert);
        EXPECT_TRUE(asked->onMainWindow);
        EXPECT_TRUE(asked->windowModal);
        EXPECT_EQ(asked->question, "\"" + there.string() + "\" already exists. Replace it?");
        ASSERT_TRUE(waitUntil([] { return shownAlerts().empty(); }));
        const auto bytes = bytesOf(there);
        if (replace)
            EXPECT_TRUE(hsf::readHsf(bytes).file) << "the old file stayed";
        else
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
    }
}

// Kept in front, the main window floats below its panel while the panel is
// up and goes back to the pop-up-menu level when it is cancelled; not kept
// in front, it stays at the normal level throughout. The save panel stands
// at the modal-panel level.
TEST_F(SettingsFileUser, APanelLowersAMainWindowKeptInFront)
{
    struct Case {
        const char* name;
        QStringList item;
        bool front;
        int up;
        int after;
        int panel; // the panel's own level
    };
    namespace ui = platform::ui;
    constexpr int kModalPanel = 8;
    const Case cases[] = {
        {"load, in front", {"File", "Load Camera Settings..."}, true, ui::kFloatingWindowLevel, ui::kPopUpMenuWindowLevel,
            ui::kNormalWindowLevel},
        {"save, in front", {"File", "Save Camera Settings..."}, true, ui::kFloatingWindowLevel, ui::kPopUpMenuWindowLevel,
            kModalPanel},
        {"load, not in front", {"File", "Load Camera Settings..."}, false, ui::kNormalWindowLevel, ui::kNormalWindowLevel,
            ui::kNormalWindowLevel},
        {"save, not in front", {"File", "Save Camera Settings..."}, false, ui::kNormalWindowLevel, ui::kNormalWindowLevel,
            kModalPanel},
    };
    auto inFront = [&] { return ui::windowLevel(mainWindow()) == ui::kPopUpMenuWindowLevel; };
    auto onTop = [&] { return mainWindow().windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (inFront() != c.front)
            chooseMenu({"Environment", "Keep Window in Front"});
        ASSERT_EQ(inFront(), c.front);
        chooseMenu(c.item);
        ASSERT_TRUE(waitUntil([] { return panel() != nullptr; }));
        EXPECT_EQ(ui::windowLevel(mainWindow()), c.up);
        EXPECT_EQ(onTop(), c.up != ui::kNormalWindowLevel);
        EXPECT_EQ(ui::windowLevel(*panel()), c.panel);
        auto* buttons = panel()->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_TRUE(buttons);
        click(buttons->button(QDialogButtonBox::Cancel));
        ASSERT_TRUE(waitUntil([] { return panel() == nullptr; })) << "the panel stays";
        EXPECT_EQ(ui::windowLevel(mainWindow()), c.after);
        EXPECT_EQ(onTop(), c.after != ui::kNormalWindowLevel);
    }
}
