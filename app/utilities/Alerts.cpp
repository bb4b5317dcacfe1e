#include "Utilities.h"

#include "Constants.h"
#include "Sounds.h"

#include "platform/ui/Alert.h"
#include "platform/ui/GeometryQt.h"

#include <QPushButton>


namespace solvane::utilities {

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

void playAlertSound(const AppState& app, int style)
{
    const bool warning = style == Alert::Warning || style == Alert::Critical;
    playSound(app, soundFileName(app, warning ? kWarningSound : kErrorSound));
}

void printStyle(const AppState& app, int style)
{
    if (app.console)
        *app.console << style << '\n';
}

QWidget* mainWindowOf(const AppState& app) { return app.mainWindow ? app.mainWindow() : nullptr; }

} // namespace

void Utilities::showAlert(AppState& app, const std::optional<std::string>& withMessage,
    const std::optional<std::string>& withTitle, QWidget* in, int withStyle, bool isCancelNeed)
{
    if (in) {
        auto* alert = new Alert;
        buildAlert(*alert, withMessage, withTitle, withStyle, isCancelNeed);
        printStyle(app, withStyle);
        alert->beginSheetModalForWindow(*in, [](int) {});
    } else {
        printStyle(app, withStyle);
    }
    playAlertSound(app, withStyle);
}

void Utilities::showAlertWithAutoCLose(AppState& app, const std::optional<std::string>& withMessage,
    const std::optional<std::string>& withTitle, QWidget* in, int withStyle, bool isCancelNeed)
{
    // An earlier sheet stays up; one that was never shown has nothing left to do.
    if (app.globalAutoAlert && !app.globalAutoAlert->parent())
        app.globalAutoAlert->deleteLater();
    auto* alert = new Alert;
    app.globalAutoAlert = alert;
    buildAlert(*alert, withMessage, withTitle, withStyle, isCancelNeed);
    if (in) {
        // Whichever sheet ends first clears the reference, as the user sees none kept.
        alert->beginSheetModalForWindow(*in, [&app](int) { app.globalAutoAlert = nullptr; });
    } else {
        QObject::connect(alert, &QDialog::finished, alert, &QObject::deleteLater);
    }
    playAlertSound(app, withStyle);
}

void Utilities::closeAlertWithAutoCLose(AppState& app)
{
    if (!app.globalAutoAlert)
        return;
    if (!app.globalAutoAlert->alertButtons().empty())
        app.globalAutoAlert->alertButtons().front()->click();
    app.globalAutoAlert = nullptr;
}

void Utilities::showCompProcShootingFailedAlert(AppState& app, const std::optional<std::string>& withMessage,
    const std::optional<std::string>& withTitle, QWidget* in, int withStyle, bool isCancelNeed)
{
    Alert alert;
    platform::ui::Rect frame {200, 200, 400, 400};
    if (QWidget* window = mainWindowOf(app))
        frame = platform::ui::frameOf(*window);
    alert.setFrameOrigin({frame.minX() + frame.width() / 2 - frame.width() / 5, frame.minY() + frame.height() / 5});
    buildAlert(alert, withMessage, withTitle, withStyle, isCancelNeed);
    alert.makeKeyAndOrderFront();
    printStyle(app, withStyle);
    if (!in)
        return;

    hideWindow_Close_Max_ReziseButton(app);
    const std::optional<SizeLimits> oldLimits = lockMainWindowSize(app);
    app.isCompProcShootingFailedAlertShowing = true;
    playAlertSound(app, withStyle);
    if (app.setMenuMainItemListEnable)
        app.setMenuMainItemListEnable(false);

    ++app.shootingFailedAlertsRunning;
    alert.runModal();
    --app.shootingFailedAlertsRunning;

    // Whichever button ended it, the window is given back: nothing else would.
    app.isCompProcShootingFailedAlertShowing = false;
    showWindow_Close_Max_ReziseButton(app);
    if (oldLimits)
        restoreMainWindowSize(app, *oldLimits);
    // The menu waits for the last of the alerts, and the keys go back to the
    // main window, where the window system may leave no focus at all.
    if (app.shootingFailedAlertsRunning > 0)
        return;
    if (app.refreshMainMenu)
        app.refreshMainMenu();
    if (QWidget* window = mainWindowOf(app))
        window->activateWindow();
}

} // namespace solvane::utilities
