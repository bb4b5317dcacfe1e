// Textpane: asks whether usage information may be sent and answers on
// standard output ("1", "0" or "<!> no selected.", without a line end).
#include "TextpaneWindow.h"

#include "platform/bundle/Bundle.h"

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // closing the window is not an answer
    platform::ui::quitOnTerminationSignals();
    std::vector<std::string> arguments(argv, argv + argc);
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
