#pragma once

#include "app/controls/AppWindows.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/uitypes/Geometry.h"

#include <QWidget>

#include <functional>
#include <string>

class QEventLoop;
class QLabel;

namespace platform::ui {
class Label;
class PushButton;
} // namespace platform::ui

// The About window, also the splash at start-up. While it is up the main
// window is frozen (overlay shown, title-bar buttons off, size locked), the
// main menu is off and the application counts a modal window; every way of
// closing it gives all of this back.
namespace solvane::shell {

// What the panel asks of the application around it.
class AboutPanelHost {
public:
    virtual ~AboutPanelHost() = default;
    virtual void setModalWindowOpen(bool open) = 0;
    // Shows or hides the main window's overlay button.
    virtual void setOverlayVisible(bool visible) = 0;
    // Writes a line to the system log.
    virtual void log(const std::string& line) = 0;
};

class AboutPanel : public QWidget {
public:
    struct Context {
        controls::AppWindows& windows;
        AboutPanelHost& host;
        bool isView150 = false;
        // The installation's language key; "JP" when there is none.
        std::string lang = "JP";
        // The application's short version; "1.0.0" when empty.
        std::string version;
    };

    explicit AboutPanel(Context context);
    ~AboutPanel() override;

    // "AboutPanel_150" at the 150 % display size, else "AboutPanel".
    static std::string windowNibName(bool isView150);
    static std::string imageNameFor(const std::string& lang);
    std::string nibName() const { return windowNibName(context_.isView150); }

    // The window's own close button and the close notification end here.
    void viewCLoseButtonAction();
    void updateUI() { viewCLoseButtonAction(); }
    // Shows the window and waits until it closes (the About command), or
    // until stopModal ends the run; the run's answer.
    int runModal();

    std::string versionText() const;
    std::string copyRightText() const;
    std::string imageName() const { return imageNameFor(context_.lang); }
    platform::ui::Size oldMinSize;
    platform::ui::Size oldMaxSize;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void windowDidLoad();
    void resetMainWindowOnCloseAction();
    void setMenuAndModal(bool frozen);
    QWidget* mainWindow() const;
    void setMainWindowButtons(bool enabled);
    bool restoreFlagTrue(bool settings::RestoreModal::*flag) const;

    Context context_;
    platform::ui::Label* versionLabel_ = nullptr;
    platform::ui::Label* copyRightLabel_ = nullptr;
    platform::ui::PushButton* viewCLoseButton_ = nullptr;
    QLabel* aboutImageView_ = nullptr;
    platform::NotificationCenter::ObserverId closeObserver_ {};
    bool closingByButton_ = false;
    bool reset_ = false;
    // A main window was there to freeze when the window loaded.
    bool mainWindowFrozen_ = false;
    QEventLoop* modalLoop_ = nullptr;
};

} // namespace solvane::shell
