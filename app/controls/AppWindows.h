#pragma once

#include "app/utilities/AppState.h"

#include "platform/ui/Alert.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

// The window side of the application's state, beside the toolkit-free
// utilities::AppState it works on: the document windows that alerts and
// title-bar operations act on, and the self-closing alert kept to take down.
// The shell owns the one instance; all of it is used on the main thread.
namespace solvane::controls {

struct AppWindows {
    explicit AppWindows(utilities::AppState& state) : app(state) { }

    utilities::AppState& app;
    // The windows as they are; null while absent (a closed window drops out).
    QPointer<QWidget> mainWindow;
    QPointer<QWidget> liveViewWindow;
    // The self-closing alert most recently shown; null once its sheet ended.
    QPointer<platform::ui::Alert> globalAutoAlert;
};

// The alerts and window operations of the application's utilities.
class WindowUtilities {
public:
    // Alerts. The texts are set only as a pair (title as the headline, message
    // below it); style 0 warning, 1 informational, 2 critical; "OK" first,
    // then "Cancel" when asked. Each plays the warning or error sound.
    // A sheet on `in` (nothing shown without a window); returns at once.
    static void showAlert(AppWindows& windows, const std::optional<std::string>& withMessage,
        const std::optional<std::string>& withTitle, QWidget* in, int withStyle, bool isCancelNeed);
    // The same sheet, kept in windows.globalAutoAlert so that it can be taken down.
    static void showAlertWithAutoCLose(AppWindows& windows, const std::optional<std::string>& withMessage,
        const std::optional<std::string>& withTitle, QWidget* in, int withStyle, bool isCancelNeed);
    // Ends the kept sheet as its first button would.
    static void closeAlertWithAutoCLose(AppWindows& windows);
    // The alert these show, built but not shown: every alert of the program
    // has this one look (the title as the headline, the message below it).
    static std::unique_ptr<platform::ui::Alert> makeAlert(const std::optional<std::string>& withMessage,
        const std::optional<std::string>& withTitle, int withStyle, bool isCancelNeed, QWidget* parent = nullptr);
    // Application-modal over the main window, which stays locked (title-bar
    // buttons, size, releases, menu commands) until the user dismisses it.
    static void showCompProcShootingFailedAlert(AppWindows& windows, const std::optional<std::string>& withMessage,
        const std::optional<std::string>& withTitle, QWidget* in, int withStyle, bool isCancelNeed);

    // Locks the main window's content size as it is now: no wider, narrower
    // or taller; no shorter either while the shooting settings are folded,
    // else down to the smallest main window. The limits it had, when there is
    // a main window, to give back with restoreMainWindowSize.
    struct SizeLimits {
        double minWidth, minHeight, maxWidth, maxHeight;
    };
    static std::optional<SizeLimits> lockMainWindowSize(AppWindows& windows);
    static void restoreMainWindowSize(AppWindows& windows, const SizeLimits& limits);
    // Title-bar buttons of the main and live-view windows, and the main window's level.
    static void hideWindow_Close_Max_ReziseButton(AppWindows& windows);
    static void showWindow_Close_Max_ReziseButton(AppWindows& windows);
    static void hideWindow_Max_ReziseButton(AppWindows& windows);
    static void showWindow_Max_ReziseButton(AppWindows& windows);
    static void setMainWindowLevelFloating(AppWindows& windows);
    static void setMainWindowLevelPopUpMenu(AppWindows& windows);
};

// The critical "Warning" shooting-failure alert of a pane's window (the main
// or the live-view window): it locks the application's main window and the
// title-bar buttons of both windows while it runs.
void showShootingFailedOver(AppWindows& windows, QWidget* window, const std::string& text);

} // namespace solvane::controls
