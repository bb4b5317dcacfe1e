#include "app/controls/AppWindows.h"

#include "app/shared/Constants.h"
#include "app/utilities/Sounds.h"

#include "platform/ui/Alert.h"
#include "platform/ui/GeometryQt.h"

#include <QPushButton>


namespace solvane::controls {

namespace {

using platform::ui::Alert;

// The texts only as a pair: with one missing the platform's own texts stay.
void buildAlert(Alert& alert, const std::optional<std::string>& message, const std::optional<std::string>& title,
    int style, bool isCancelNeed)
{
    if (message && title) {
        alert.setMessageText(*title);
        alert.setInformativeText(*message);
    }
    alert.setAlertStyle(style);
    alert.addButtonWithTitle("OK");
    if (isCancelNeed)
        alert.addButtonWithTitle("Cancel");
}

void playAlertSound(const utilities::AppState& app, int style)
{
    const bool warning = style == Alert::Warning || style == Alert::Critical;
    utilities::playSound(app, utilities::soundFileName(app, warning ? utilities::kWarningSound : utilities::kErrorSound));
}

void printStyle(const utilities::AppState& app, int style)
{
    if (app.console)
        *app.console << style << '\n';
}

QWidget* mainWindowOf(const AppWindows& windows) { return windows.mainWindow.data(); }

} // namespace

std::unique_ptr<Alert> WindowUtilities::makeAlert(const std::optional<std::string>& withMessage,
    const std::optional<std::string>& withTitle, int withStyle, bool isCancelNeed, QWidget* parent)
{
    auto alert = std::make_unique<Alert>(parent);
    buildAlert(*alert, withMessage, withTitle, withStyle, isCancelNeed);
    return alert;
}

void WindowUtilities::showAlert(AppWindows& windows, const std::optional<std::string>& withMessage,
    const std::optional<std::string>& withTitle, QWidget* in, int withStyle, bool isCancelNeed)
{
    if (in) {
        printStyle(windows.app, withStyle);
        makeAlert(withMessage, withTitle, withStyle, isCancelNeed).release()->beginSheetModalForWindow(*in, [](int) {});
    } else {
        printStyle(windows.app, withStyle);
    }
    playAlertSound(windows.app, withStyle);
}

void WindowUtilities::showAlertWithAutoCLose(AppWindows& windows, const std::optional<std::string>& withMessage,
    const std::optional<std::string>& withTitle, QWidget* in, int withStyle, bool isCancelNeed)
{
    // An earlier sheet stays up; one that was never shown has nothing left to do.
    if (windows.globalAutoAlert && !windows.globalAutoAlert->parent())
        windows.globalAutoAlert->deleteLater();
    auto* alert = new Alert;
    windows.globalAutoAlert = alert;
    buildAlert(*alert, withMessage, withTitle, withStyle, isCancelNeed);
    if (in) {
        // Whichever sheet ends first clears the reference, as the user sees none kept.
        alert->beginSheetModalForWindow(*in, [&windows](int) { windows.globalAutoAlert = nullptr; });
    } else {
        QObject::connect(alert, &QDialog::finished, alert, &QObject::deleteLater);
    }
    playAlertSound(windows.app, withStyle);
}

void WindowUtilities::closeAlertWithAutoCLose(AppWindows& windows)
{
    if (!windows.globalAutoAlert)
        return;
    if (!windows.globalAutoAlert->alertButtons().empty())
        windows.globalAutoAlert->alertButtons().front()->click();
    windows.globalAutoAlert = nullptr;
}

void WindowUtilities::showCompProcShootingFailedAlert(AppWindows& windows, const std::optional<std::string>& withMessage,
    const std::optional<std::string>& withTitle, QWidget* in, int withStyle, bool isCancelNeed)
{
    Alert alert;
    platform::ui::Rect frame {200, 200, 400, 400};
    if (QWidget* window = mainWindowOf(windows))
        frame = platform::ui::frameOf(*window);
    alert.setFrameOrigin({frame.minX() + frame.width() / 2 - frame.width() / 5, frame.minY() + frame.height() / 5});
    buildAlert(alert, withMessage, withTitle, withStyle, isCancelNeed);
    alert.makeKeyAndOrderFront();
    printStyle(windows.app, withStyle);
    if (!in)
        return;

    hideWindow_Close_Max_ReziseButton(windows);
    const std::optional<SizeLimits> oldLimits = lockMainWindowSize(windows);
    windows.app.isCompProcShootingFailedAlertShowing = true;
    playAlertSound(windows.app, withStyle);
    windows.app.services().setMenuMainItemListEnable(false);

    ++windows.app.shootingFailedAlertsRunning;
    alert.runModal();
    --windows.app.shootingFailedAlertsRunning;

    // Whichever button ended it, the window is given back: nothing else would.
    windows.app.isCompProcShootingFailedAlertShowing = false;
    showWindow_Close_Max_ReziseButton(windows);
    if (oldLimits)
        restoreMainWindowSize(windows, *oldLimits);
    // The menu stays off: the shooting display's next refresh sets it. Once the
    // last of the alerts is answered the keys go back to the main window,
    // where the window system may leave no focus at all.
    if (windows.app.shootingFailedAlertsRunning > 0)
        return;
    if (QWidget* window = mainWindowOf(windows))
        window->activateWindow();
}

void showShootingFailedOver(AppWindows& windows, QWidget* window, const std::string& text)
{
    WindowUtilities::showCompProcShootingFailedAlert(windows, text, "Warning", window, Alert::Critical, false);
}

} // namespace solvane::controls
