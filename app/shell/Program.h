#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class QApplication;

namespace solvane::panes {
class MainWindowSession;
}

// The program as it runs: its delegate, its windows, menus and status item,
// and the camera's write road, wired together. The shipped binary's main()
// and the tests that drive the program as a user does both go through it,
// so what the one runs the other sees.
namespace solvane::shell {

class AppDelegate;
class MainMenuBar;

class Program {
public:
    // What runs before the QApplication exists: the interface language and
    // its texts. Returns the language key the About window's picture goes by.
    static std::string prepare();

    // `app` runs the program's event loop; `language` is prepare()'s answer.
    Program(QApplication& app, std::string language);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the splash and the main window with its menus and status item,
    // starts the module and connects the first camera found.
    void start();
    // Once the event loop has returned: the usage log is handed on, the
    // settings files are saved and the camera is handed back. True when the
    // camera was released in time (otherwise the module's threads run on);
    // `bound` replaces the quit's own bound.
    bool finish(std::optional<std::chrono::milliseconds> bound = std::nullopt);

    AppDelegate& delegate();
    panes::MainWindowSession& session();
    MainMenuBar& menuBar();

private:
    struct Parts;
    QApplication& app_;
    std::string language_;
    std::unique_ptr<Parts> parts_;
};

} // namespace solvane::shell
