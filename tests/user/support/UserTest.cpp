/*
 * Runs the program inside the test process against a simulated camera and acts on it as its user.
 * A global environment makes the one QApplication; for each test SetUp builds the camera core,
 * puts a responder on it, pairs it and starts a Program, and TearDown undoes this through
 * quitProgram. Clicks, typed keys and menu choices go straight to Qt objects, while pressGlobalKey
 * and bringToFront go through the X display. cameraBytes asks core_ directly, so a test can
 * compare what the program shows with what the camera holds. Failed ASSERTs in these helpers leave
 * only the helper, and the calling test runs on unless it checks.
 */
#include "UserTest.h"

#include "app/liveview/window/LiveViewWindowController.h"
#include "app/mainwindow/MainWindowSession.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/Program.h"
#include "app/settings/SettingsStore.h"
#include "app/utilities/Utilities.h"

#include "TransportTestSupport.h"
#include "platform/bundle/Bundle.h"
#include "platform/folders/Folders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace usertest {
namespace {

// SetUp announces and pairs the camera under this same id; the two have to agree for the announced
// camera to be the paired one.
constexpr const char* kCameraGuid = "5AF0A1B2";
constexpr std::uint16_t kGetDevicePropValue = 0x1015;
constexpr std::uint16_t kResponseOk = 0x2001;
constexpr std::uint16_t kSessionNotOpen = 0x2003;

// Set once by the environment, before the QApplication exists, and handed to each Program started
// later, restarts included.
std::string languageOfProgram;

// The quit's bound for handing the camera back. Under the sanitizers every
// camera read takes two to three times as long, and the sanitizer pass runs
// all user tests at once.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto kReleaseBound = std::chrono::seconds(30);
#else
constexpr auto kReleaseBound = std::chrono::seconds(10);
#endif

// One desktop and one QApplication for the test program; each test starts
// the program on them anew.
class ProgramEnvironment : public ::testing::Environment {
public:
    // The order matters: the display sets DISPLAY and the Qt platform, which QApplication reads as
    // it is constructed, and Program::prepare also runs ahead of it.
    void SetUp() override
    {
        auto& display = UserDisplay::instance();
        ASSERT_TRUE(display.failure().empty()) << display.failure();
        languageOfProgram = solvane::shell::Program::prepare();
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // rather than locals of SetUp.
        static int argc = 1;
        static char name[] = "Solvane";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

// Registered during static initialization, before the tests run. GoogleTest owns the object and
// deletes it, so nothing here may.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

// Drops the mnemonic marks, so that "&File" compares equal to "File". Tests therefore give button
// and menu texts without ampersands.
QString shownText(const QString& text)
{
    QString out = text;
    return out.remove('&');
}

// Labels and line edits give their text unchanged, rich text markup included. Any other kind of
// widget gives an empty string, so searching withText for an empty text matches those widgets too.
QString textOf(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return shownText(button->text());
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    return {};
}

// Shown on the screen: the widget and each of its parents are visible.
bool onScreen(const QWidget* w)
{
    // Accepts null. Qt counts a covered or minimized window as visible, so true does not mean that
    // the user could see the widget.
    return w && w->isVisible() && w->window()->isVisible();
}

} // namespace

UserTest::UserTest() = default;
UserTest::~UserTest() = default;

// A fatal failure here skips the test body, but GoogleTest still calls TearDown, which is why that
// one checks program_ first.
void UserTest::SetUp()
{
    ASSERT_NE(qApp, nullptr) << "the program's desktop did not start";
    const auto module = platform::bundle::moduleBundlePath();
    ASSERT_TRUE(module && fs::exists(*module)) << "the staged module is missing (SOLVANE_STAGE_DIR="
                                               << transporttest::env("SOLVANE_STAGE_DIR") << ")";
    auto model = sim::CameraModel::load(transporttest::sourceDir() + "/simulator/models/" + cameraModel + ".json");
    // The model can be changed only up to here: the next step moves it into the core.
    if (adjustCamera)
        adjustCamera(model);
    core_ = std::make_unique<sim::CameraCore>(std::move(model));
    // An ASSERT inside switchCameraOn returns from that method only; the wrapper makes SetUp stop
    // as well.
    ASSERT_NO_FATAL_FAILURE(switchCameraOn());
    // After the responder: it sets its own (empty) faults on the camera.
    core_->injectFaults(cameraFaults);
    transporttest::announceCamera(kCameraGuid);
    transporttest::pairCamera({kCameraGuid});
    // A desktop user's home has its pictures folder.
    fs::create_directories(fs::path(transporttest::env("HOME")) / "Pictures");

    startProgram();
}

// With busyAnswersAtStart set, the busy answers are armed before the program can ask anything, and
// only a visible main window is awaited, for up to 60 seconds; the camera need not be connected on
// return. Otherwise the method returns once the device details are there and the title has changed
// from plain "Solvane". A restart arms the busy answers again.
void UserTest::startProgram()
{
    if (busyAnswersAtStart > 0)
        core_->answerBusy(busyAnswersAtStart);
    program_ = std::make_unique<solvane::shell::Program>(*qApp, languageOfProgram);
    program_->start();
    if (busyAnswersAtStart > 0) {
        ASSERT_TRUE(waitUntil([this] { return mainWindow().isVisible(); }, 60s)) << "the main window did not show";
        return;
    }
    // Connected: the main window names the camera in its title.
    ASSERT_TRUE(waitUntil([this] {
        return mainWindow().isVisible() && program_->delegate().state().connectedDeviceDetails
            && mainWindow().windowTitle() != QStringLiteral("Solvane");
    }, 30s)) << "the program did not connect the camera; title \"" << mainWindow().windowTitle().toStdString() << "\"";
}

bool UserTest::finishProgram(std::optional<std::chrono::milliseconds> bound)
{
    // Tells quitProgram that the closing and finishing are done, so that a test which finishes the
    // program itself does not have it finished a second time in TearDown.
    finished_ = true;
    return program_->finish(bound);
}

void UserTest::quitProgram()
{
    if (!finished_) {
        // Whatever the test left open goes first, then the main window, as its close box does.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &mainWindow())
                w->close();
        mainWindow().close();
        EXPECT_TRUE(finishProgram(kReleaseBound)) << "the camera was not released in time";
    }
    // The Program goes before the deferred deletes are sent, so objects it passed to deleteLater
    // while being destroyed are gone too before a restart builds the next one.
    program_.reset();
    finished_ = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Quitting hands the camera back: its session is closed.
    EXPECT_EQ(core_->handle({kGetDevicePropValue, 0, {0x5001}}, nullptr).code, kSessionNotOpen);
}

// core_ and the responder stay as they are, so the new program meets the camera with the values
// the last one left in it.
void UserTest::restartProgram()
{
    quitProgram();
    startProgram();
}

void UserTest::TearDown()
{
    if (!program_)
        return;
    quitProgram();
    switchCameraOff();
}

// Only the responder goes. core_ keeps the camera's state, and switchCameraOn can put a new
// responder on it. Calling this with the camera already off does nothing.
void UserTest::switchCameraOff()
{
    if (responder_)
        responder_->stop();
    responder_.reset();
}

void UserTest::switchCameraOn()
{
    sim::ResponderOptions options;
    options.ioTimeoutMs = 3000;
    responder_ = std::make_unique<sim::PtpIpResponder>(*core_, options);
    std::string error;
    ASSERT_TRUE(responder_->start(error)) << error;
}

QWidget& UserTest::mainWindow()
{
    return program_->session().window();
}

QWidget* UserTest::liveViewWindow() const
{
    QWidget* live = program_->session().liveViewWindow();
    return onScreen(live) ? live : nullptr;
}

// stacking() lists the bottom window first, so a higher index means nearer the front: for A, B, C
// the result is C, B, A. Windows missing from that list rank -1 and come last, in Qt's own order
// thanks to the stable sort. The stacking is read once, so that all comparisons use the same
// order.
std::vector<QWidget*> UserTest::shownWindows() const
{
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            windows.push_back(w);
    // Front windows first, as the window manager stacks them.
    const auto order = UserDisplay::instance().stacking();
    const auto rank = [&](QWidget* w) {
        const auto at = std::find(order.begin(), order.end(), std::uint64_t(w->winId()));
        return at == order.end() ? -1 : int(at - order.begin());
    };
    std::stable_sort(windows.begin(), windows.end(), [&](QWidget* a, QWidget* b) { return rank(a) > rank(b); });
    return windows;
}

QWidget* UserTest::shownWindow(const QString& objectName) const
{
    for (QWidget* w : shownWindows())
        if (w->objectName() == objectName)
            return w;
    return nullptr;
}

// With several widgets of one name, the frontmost window's wins, and a window's own name is tried
// before its descendants'. `in` may be any widget and confines the search to itself and what is
// below it.
QWidget* UserTest::findShown(const QString& objectName, QWidget* in) const
{
    const auto windows = in ? std::vector<QWidget*> {in} : shownWindows();
    for (QWidget* window : windows) {
        if (window->objectName() == objectName && onScreen(window))
            return window;
        for (QWidget* w : window->findChildren<QWidget*>(objectName))
            if (onScreen(w))
                return w;
    }
    return nullptr;
}

// Unlike findShown, this looks at descendants only; `in` itself is not matched. The text has to be
// equal, not merely contained.
std::vector<QWidget*> UserTest::withText(const QString& text, QWidget* in) const
{
    std::vector<QWidget*> out;
    const auto windows = in ? std::vector<QWidget*> {in} : shownWindows();
    for (QWidget* window : windows)
        for (QWidget* w : window->findChildren<QWidget*>())
            if (onScreen(w) && textOf(w) == text)
                out.push_back(w);
    return out;
}

// The event is delivered to the widget inside the process, without the real pointer, so a window
// lying over it does not catch the click. If the click opens a dialog with a loop of its own, this
// returns only after that dialog closes; withModal handles that case.
void UserTest::click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr) << "nothing to click";
    ASSERT_TRUE(onScreen(widget)) << widget->objectName().toStdString() << " is not shown";
    ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString() << " is disabled";
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Writes the default options with just the size changed, not the options already saved.
void UserTest::startAtDisplaySize(bool large)
{
    auto options = solvane::settings::OptionsModal::defaults();
    options.Enviormental.Display_Size = large ? 1 : 0;
    std::filesystem::create_directories(platform::folders::productPreferencesFolder());
    ASSERT_TRUE(solvane::settings::optionsStore().createWriteFile(options));
}

// A stage folder /build/stage puts the picture in /build/screens. Without a stage or a screen
// nothing is saved, and a failed save does not fail the test. The suffix of `file` picks the image
// format.
void UserTest::saveDesktopPicture(const std::string& file)
{
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    if (!stage || !QGuiApplication::primaryScreen())
        return;
    const auto dir = std::filesystem::path(stage).parent_path() / "screens";
    std::filesystem::create_directories(dir);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString((dir / file).string()));
}

// Asks the window manager first and clicks the title bar only if that has not worked within 3
// seconds, so a false result can take 13 seconds. The caller has to check it; no failure is
// recorded here.
bool UserTest::bringToFront(QWidget& window)
{
    // The window itself: a tool window of it that has the focus makes it
    // count as active to Qt, though the key goes to that tool window.
    const auto active = [&] { return QApplication::activeWindow() == window.window(); };
    desktop().activate(window);
    if (waitUntil(active, 3s))
        return true;
    desktop().clickTitleBar(window);
    return waitUntil(active, 10s);
}

// Text for failure messages. It sets Qt's view of the active window beside the X server's focus,
// and the window ids let the two be matched.
std::string UserTest::windowsNow() const
{
    const auto name = [](const QWidget* w) {
        if (!w)
            return std::string("none");
        return std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\" titled \""
            + w->windowTitle().toStdString() + "\"";
    };
    std::string out = "active: " + name(QApplication::activeWindow()) + "; modal: "
        + name(QApplication::activeModalWidget()) + "; pop-up: " + name(QApplication::activePopupWidget()) + "; shown:";
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out += " [" + name(w) + " window " + std::to_string(w->winId()) + "]";
    return out + "; the display's focus: window " + std::to_string(UserDisplay::instance().inputFocus());
}

void UserTest::switchToMovie()
{
    constexpr std::uint16_t kLiveViewSelector = 0xD1A6;
    chooseMenu({"Camera", "Camera Controls Enabled"});
    // If the button is not shown, the live view step is skipped and the Movie tab is tried
    // directly.
    if (auto* lv = shown("lVButton", &mainWindow())) {
        ASSERT_TRUE(waitUntil([&] { return lv->isEnabled(); }));
        click(lv);
        ASSERT_TRUE(waitUntil([&] { return liveViewWindow() != nullptr; }));
    }
    auto* movieTab = shown("movieSelectionButton", &mainWindow());
    ASSERT_TRUE(waitUntil([&] { return movieTab && movieTab->isEnabled(); })) << "the Movie tab stays locked";
    click(movieTab);
    // The switch counts as done when the camera's own value is 1, not when the tab looks selected.
    ASSERT_TRUE(waitUntil([&] { return cameraValue(kLiveViewSelector) == 1u; })) << "the camera stays in photo";
}

// Walks one menu level per path entry. For {"Camera", "Camera Controls Enabled"} it finds "Camera"
// in the bar, announces its menu as opening, then searches that menu's actions. Hidden items are
// passed over, but a disabled one is returned. An empty path, an unknown entry or an entry without
// a submenu midway gives null.
QAction* UserTest::menuItem(const QStringList& path)
{
    auto* bar = mainWindow().findChild<QMenuBar*>();
    if (!bar || path.isEmpty())
        return nullptr;
    QList<QAction*> actions = bar->actions();
    for (qsizetype level = 0;; ++level) {
        const auto found = std::find_if(actions.begin(), actions.end(),
            [&](QAction* a) { return a->isVisible() && shownText(a->text()) == path[level]; });
        if (found == actions.end())
            return nullptr;
        if (level + 1 == path.size())
            return *found;
        QMenu* menu = (*found)->menu();
        if (!menu)
            return nullptr;
        // A menu brings its items up to date as it opens.
        emit menu->aboutToShow();
        // Read after the signal, since its handlers may have changed the list.
        actions = menu->actions();
    }
}

// Triggering a disabled action does nothing in Qt, so that is reported here instead of showing up
// later as a missing effect.
void UserTest::chooseMenu(const QStringList& path)
{
    QAction* action = menuItem(path);
    ASSERT_NE(action, nullptr) << "no menu item \"" << path.join(" > ").toStdString() << "\"";
    ASSERT_TRUE(action->isEnabled()) << "\"" << path.join(" > ").toStdString() << "\" is disabled";
    action->trigger();
}

// `open` may block in the dialog's own event loop, so `inside` is called from a timer, which fires
// in that loop too. `inside` has to close such a dialog, or `open` does not return. `limit` counts
// only from the return of `open`. A modal window already showing is taken as the expected one.
void UserTest::withModal(const std::function<void()>& open, const std::function<void(QWidget& dialog)>& inside,
    std::chrono::milliseconds limit)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (ran || !modal || !modal->isVisible())
            return;
        // Set, and the timer stopped, before `inside` runs: it may process events itself, and
        // another tick would otherwise enter it again.
        ran = true;
        poll.stop();
        inside(*modal);
    });
    poll.start();
    open();
    // A dialog that does not run its own loop shows after `open` returns.
    waitUntil([&] { return ran; }, limit);
    poll.stop();
    ASSERT_TRUE(ran) << "no modal window showed";
}

// Goes directly to the widget and bypasses the X server, so it cannot set off a key grab;
// pressGlobalKey is for that.
void UserTest::typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers, QWidget* widget)
{
    QWidget* target = widget ? widget : QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
    QTest::keyClick(target, key, modifiers);
}

void UserTest::pressGlobalKey(const std::string& keysym, Qt::KeyboardModifiers modifiers)
{
    ASSERT_TRUE(desktop().pressKey(keysym, modifiers)) << "the display has no key " << keysym;
}

bool UserTest::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    return transporttest::pumpUntil(done, limit);
}

void UserTest::settle(std::chrono::milliseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    // The extra second lets the clock check end the wait rather than the limit.
    transporttest::pumpUntil([&] { return std::chrono::steady_clock::now() >= until; }, time + 1s);
}

// Returns after four equal readings in a row, 200 ms apart, so after 0.8 seconds at the earliest.
// A change seen on the third turn resets the count and moves that to the seventh, 1.4 seconds.
// After 60 turns, about 12 seconds, the last size is returned even if it is still changing.
QSize UserTest::settledSize(const QWidget& window)
{
    QSize size = window.size();
    for (int still = 0, turns = 0; still < 4 && turns < 60; ++turns) {
        settle(200ms);
        still = window.size() == size ? still + 1 : 0;
        size = window.size();
    }
    return size;
}

// Gives nothing for any reply other than OK, which includes the time after a quit, when the
// camera's session is closed.
std::optional<std::vector<std::uint8_t>> UserTest::cameraBytes(std::uint16_t property)
{
    const auto reply = core_->handle({kGetDevicePropValue, 0, {property}}, nullptr);
    if (reply.code != kResponseOk)
        return std::nullopt;
    return reply.data;
}

std::optional<std::uint64_t> UserTest::cameraValue(std::uint16_t property)
{
    const auto bytes = cameraBytes(property);
    if (!bytes || bytes->empty() || bytes->size() > 8)
        return std::nullopt;
    std::uint64_t value = 0;
    // Little-endian, so the last byte is taken first: {0x2C, 0x01} gives 0x01, then 0x012C, which
    // is 300. The sign is not extended: a single byte 0xFF gives 255.
    for (std::size_t i = bytes->size(); i-- > 0;)
        value = value << 8 | (*bytes)[i];
    return value;
}

// Taken from the running program's state, so it cannot be called between quitProgram and the next
// start.
fs::path UserTest::saveFolder()
{
    return solvane::utilities::Utilities::transferFolder(program_->delegate().state());
}

// Includes subfolders. A folder that does not exist gives an empty list, and an error while
// advancing ends the walk with the files found so far. Sorted because directory order is
// unspecified.
std::vector<fs::path> UserTest::savedFiles()
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(saveFolder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file())
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace usertest
