// Textpane: asks whether usage information may be sent and answers on
// standard output ("1", "0" or "<!> no selected.", without a line end).
#include "TextpaneWindow.h"

#include "platform/bundle/Bundle.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts when it finds no platform to show on; say why and fail instead.
bool displayReachable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv)
{
    if (!displayReachable()) {
        std::fputs("Textpane: no display to show the dialog on (DISPLAY and WAYLAND_DISPLAY are unset).\n", stderr);
        return 2;
    }
    // Taken before the toolkit removes the options it knows: those, too, are
    // logged and may name the language.
    const std::vector<std::string> arguments(argv, argv + argc);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // closing the window is not an answer
    platform::ui::quitOnTerminationSignals();
    // Without the installed tree there are no resources: the dialog then shows its keys.
    const auto folder = platform::bundle::resourcesFolder();
    const auto resources = folder ? *folder / "Textpane" : std::filesystem::path();
    TextpaneWindow window(arguments, resources, [](const std::string& answer) {
        std::fputs(answer.c_str(), stdout);
        std::fflush(stdout);
    });
    window.show();
    app.exec();
    return 0;
}
