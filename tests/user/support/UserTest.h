#pragma once

// The fixture of the tests that use the program as a photographer does: the
// program started through the shipped binary's own wiring (shell::Program)
// on a desktop of its own (Xvfb and openbox), the staged camera module and a
// simulated camera on loopback over PTP-IP. A test acts only through what a
// user reaches (widgets, menu items, key presses, the global keys) and
// checks what the user sees and what the camera holds.

#include "UserDisplay.h"

#include "simulator/core/CameraCore.h"
#include "simulator/core/FaultOptions.h"
#include "simulator/ptpip/PtpIpResponder.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <Qt>

#include <gtest/gtest.h>

class QAction;

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace solvane::shell {
class Program;
}

namespace usertest {

using namespace std::chrono_literals;

class UserTest : public ::testing::Test {
protected:
    UserTest();
    ~UserTest() override;
    // Serves the camera, starts the program and waits until its main window
    // shows the connected camera. A subclass picks another model by setting
    // `cameraModel` in its constructor.
    void SetUp() override;
    // Quits through the main menu as the user does; the camera must be released.
    void TearDown() override;

    // Quits the program as TearDown does and starts it again on the same
    // camera and home, as a user who quits and comes back.
    void restartProgram();

    std::string cameraModel = "Y20";
    // The faults the camera plays from the start (e.g. busy answers).
    sim::FaultOptions cameraFaults;
    // Changes the model as read before the camera is served (a value the
    // shipped models do not offer); unset: the model as it is.
    std::function<void(sim::CameraModel&)> adjustCamera {};
    // The camera answers busy to this many operations of its first session;
    // the start then waits for the main window only, not for the connection.
    int busyAnswersAtStart = 0;

    // --- what the user sees
    // The program's main window.
    QWidget& mainWindow();
    // The live-view window while it is open, else null.
    QWidget* liveViewWindow() const;
    // A shown top-level window by object name, or null.
    QWidget* shownWindow(const QString& objectName) const;
    // A visible widget of any shown window by object name (the first one
    // found, front windows first), or null. `in` limits the search to one window.
    template <class W = QWidget> W* shown(const QString& objectName, QWidget* in = nullptr) const
    {
        return dynamic_cast<W*>(findShown(objectName, in));
    }
    // The visible widgets of a shown window (or of all) whose text is `text`.
    std::vector<QWidget*> withText(const QString& text, QWidget* in = nullptr) const;

    // --- what the user does
    // A left click in the middle of a widget, delivered by QTest; fails the
    // test when the widget cannot be clicked (hidden or disabled).
    void click(QWidget* widget);
    // A menu item of the main window's menu bar by its titles ("Camera", "Live View"),
    // as shown (accelerator marks ignored); fails the test when it is missing or disabled.
    void chooseMenu(const QStringList& path);
    // The same item, each menu on the way opened (so it is up to date); null when missing.
    QAction* menuItem(const QStringList& path);
    // A modal dialog (one that runs its own loop, as the options window does):
    // `inside` runs within that loop once a modal window shows, with it as
    // argument, and must close it; `open` is what opens it (a click, a menu
    // item). Fails the test when no modal window showed.
    void withModal(const std::function<void()>& open, const std::function<void(QWidget& dialog)>& inside,
        std::chrono::milliseconds limit = 15s);
    // A key press and release delivered to a widget (the focused one by default) by QTest.
    void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* widget = nullptr);
    // A key pressed through the X server (XTEST), e.g. a global shooting
    // key: pressGlobalKey("1", Qt::ControlModifier).
    void pressGlobalKey(const std::string& keysym, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The desktop itself: real pointer clicks, the window manager's stacking and focus.
    UserDisplay& desktop() { return UserDisplay::instance(); }

    // The camera's own controls taken through the Camera menu, live view
    // started where the camera has it, then the shutter pane's Movie tab;
    // returns once the camera stands in movie mode (fails the test otherwise).
    void switchToMovie();
    // Brings a window to the front as a user would: picked from the task bar,
    // and where the window manager leaves it behind, a click on its title bar.
    // True once the program has it (not one of its tool windows) as its active window.
    bool bringToFront(QWidget& window);
    // The options name the display size (150 % when `large`) before the
    // program starts, as the options window leaves it for the next start.
    static void startAtDisplaySize(bool large);
    // The whole desktop as the window manager shows it, saved as
    // build/screens/<file> for people to look at.
    static void saveDesktopPicture(const std::string& file);
    // The program's shown top-level windows, the active, modal and pop-up
    // ones named: what a failed wait for a window explains itself by.
    std::string windowsNow() const;

    // --- time
    // Runs the program's loop until `done` or the limit; false at the limit.
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s);
    // Runs the program's loop for a while.
    void settle(std::chrono::milliseconds time = 300ms);
    // A window's size once it has kept it a while (the loop running meanwhile).
    QSize settledSize(const QWidget& window);

    // --- what the camera holds
    sim::CameraCore& camera() { return *core_; }
    // The camera switched off (its connections and its port close) and on again.
    void switchCameraOff();
    void switchCameraOn();
    // A property's current value as the camera reports it (GetDevicePropValue),
    // read as an unsigned little-endian number of the value's width; none when
    // the camera refuses it.
    std::optional<std::uint64_t> cameraValue(std::uint16_t property);
    // The camera's whole answer, for text and array properties.
    std::optional<std::vector<std::uint8_t>> cameraBytes(std::uint16_t property);

    // --- what lands on the computer
    // The folder the program saves received pictures and movies into.
    std::filesystem::path saveFolder();
    // The regular files in that folder, sorted.
    std::vector<std::filesystem::path> savedFiles();

    // The program, for what a test must arrange before it acts (never to act).
    solvane::shell::Program& program() { return *program_; }
    // The program's end as its quit runs it (`bound` as Program::finish
    // takes it); whether the camera was released. Once it has ended the
    // program is only let go at the test's end, not closed or ended again:
    // its windows no longer have a delegate to ask.
    bool finishProgram(std::optional<std::chrono::milliseconds> bound = std::nullopt);

private:
    void startProgram();
    void quitProgram();
    QWidget* findShown(const QString& objectName, QWidget* in) const;
    std::vector<QWidget*> shownWindows() const;

    std::unique_ptr<sim::CameraCore> core_;
    std::unique_ptr<sim::PtpIpResponder> responder_;
    std::unique_ptr<solvane::shell::Program> program_;
    bool finished_ = false;
};

} // namespace usertest
