#pragma once

#include "app/camera/CameraLink.h"
#include "app/panes/connection/ConnectionPaneRules.h"

#include "app/panes/chooser/DeviceSelectionOpener.h"
#include "app/panes/chooser/DeviceSelectionVC.h"
#include "app/panes/common/BaseViewController.h"
#include "app/shared/PaneLife.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class NSButton_Hover;
class QFileDialog;
namespace platform::ui {
class Label;
}

// The main window's second pane: the connected camera with its chooser and
// disconnection, the save destination and the save folder, and the dialogs
// its buttons open. Layouts "ConnectionSettingsPaneViewController" and
// "...150" come from one code path. Everything runs on the main thread; camera
// calls go to a background queue and hand their results back.
namespace solvane::connection {

// What the pane asks of the main window and the application besides the chooser.
class ConnectionPaneHost {
public:
    virtual ~ConnectionPaneHost() = default;
    // Forgets a camera the module lost, and tells the windows (the delegate's).
    virtual void disconnectCurrentDevice() = 0;
    virtual void closeLiveViewWindow() = 0;
    virtual bool modalWindowOpen() = 0;
    // The application's modal-window flag, held while the save-folder panel is up.
    virtual void setModalWindowOpen(bool open) = 0;
    // The application's mark of a shooting button's press not yet handled.
    virtual void setShootingButtonsClicked(bool clicked) = 0;
    // Hands the transfer folder to the module again as movie folder (movie mode).
    virtual void reapplyMovieFolder() = 0;
    // The main window's title; empty asks for the application's own.
    virtual void setWindowTitle(const std::string& title) = 0;
    virtual void saveRestoreJsonFile() = 0;
    // A dialog of the pane's table (PaneDialogs.def) by its class and layout name; null while not built.
    virtual std::unique_ptr<QWidget> makeDialog(PaneDialog dialog, const std::string& layout) = 0;
};

struct ConnectionPaneLinks {
    // The application as the chooser and the pane reach it; it outlives the pane.
    chooser::DeviceSelectionHost& chooser;
    ConnectionPaneHost& host;
    // The pane's link to the connected camera's road, for its camera writes.
    camera::CameraLink& camera;
};

class ConnectionSettingsPaneViewController : public QWidget,
                                             public panes::BaseViewController,
                                             public chooser::DeviceSelectionProtocol {
public:
    ConnectionSettingsPaneViewController(bool view150, ConnectionPaneLinks links, panes::DetachedWindowContext detached,
        QWidget* parent = nullptr);
    ~ConnectionSettingsPaneViewController() override;

    std::string headerTitle() const override;
    // As wide as it was laid out to be; the window may narrow it to what its buttons need.
    QSize sizeHint() const override;
    // What its buttons need, and the width at which its format summary fits the section's height.
    QSize minimumSizeHint() const override;
    void updateUI();
    void deviceselectionUpdate() override;

    // The button actions.
    void deviceSelectionAction();
    void disConnectButtonAction();
    // The disconnect button's click sound follows the mute setting ("muteSoundNotif").
    void updateSound();
    std::string disconnectClickSound() const;
    void pcButtonAction();
    void changeButtonAction();
    void browseButtonAction();
    // The save-folder panel's answer: a folder, or none when cancelled.
    void folderChosen(std::optional<std::string> path);

    // The handlers of the module's reports and the shooting state.
    void updateDeviceConnectionStatus(std::optional<std::int64_t> event);
    void updateConnectionUI();
    // After a connection: the saved destination goes to the camera.
    void restorePCSelctionSaveDestination();

    NSButton_Hover& button(PaneButton b) const;
    std::string pathText() const;
    std::string destinationText() const;
    std::string deviceText() const;
    bool settingsSectionShown() const;
    // The format section's control by its outlet name (tests and pictures).
    platform::ui::Label* summaryLabel(std::string_view outlet) const;
    // True from a disconnection's press until the end of the last one pressed
    // (each press runs a disconnection of its own).
    bool disconnecting() const { return disconnecting_; }

protected:
    // The pane's detached window going away puts the buttons back at rest.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void observeNotifications();
    void applyLooks();
    void setButtonDefaultColor();
    void updatePcButtonTitle();
    void setDeviceButtonTitle();
    void updateDisConnectDeviceButton();
    void updateSettingsView();
    // The path label: the transfer folder, else the Pictures folder.
    void showTransferFolder();
    // The least pane width, from `from` up, at which the wrapped summary fits its section.
    int summaryLeastWidth(int from) const;
    // The lower section: what the camera records and where it goes.
    void setMediaSettingsTitles();
    void dialogButtonAction(PaneButton b);
    // A button whose dialog (or chooser) shows: on, with its title dark and large.
    void markOpen(PaneButton b);
    // What every press of a button does first: a shooting-button press still
    // pending ends, and the button takes the focus once the press is handled.
    void pressed(PaneButton b, bool takesFocus = true);
    void endDisconnection(bool disconnected);
    void detachedWindowWillClose();
    std::optional<PaneButton> openButton() const;
    std::string localized(std::string_view key) const;
    utilities::AppState* app() const { return &links_.chooser.app(); }
    camera::ConnectionCamera* controller() const { return links_.chooser.connectionCamera(); }
    platform::ui::Point anchor() const;

    bool view150_;
    double scale_;
    ConnectionPaneLinks links_;
    chooser::DeviceSelectionOpener opener_;
    std::array<NSButton_Hover*, kPaneButtons> buttons_ {};
    // The captions and the save folder's path.
    platform::ui::Label *conectedTitleLabel_ = nullptr, *destinationTitleLabel_ = nullptr,
                        *settingDispalyTitle_ = nullptr, *browsePathLabel_ = nullptr;
    NSButton_Hover* browseToolTipButton_ = nullptr;
    QWidget* imageSettingView_ = nullptr;
    // The format rows: row 1 (RAW, TIFF, JPEG alone or the movie), row 2 (the JPEG of RAW + JPEG).
    platform::ui::Label *rawImagePlay_ = nullptr, *rawImageTilteLabel_ = nullptr, *rawImageDestinationLabel_ = nullptr,
                        *rawImageDetailsLabel_ = nullptr, *jpgImagePlay_ = nullptr, *jpgImageTilteLabel_ = nullptr,
                        *jpgImageDestinationLabel_ = nullptr, *jpgImageDetailsLabel_ = nullptr,
                        *movieScreenSizeLabel_ = nullptr;
    QFileDialog* dialog_ = nullptr;
    bool disconnecting_ = false;
    std::string disconnectClickSound_;
    bool watchingDetached_ = false;
    panes::PaneLife life_;
};

} // namespace solvane::connection
