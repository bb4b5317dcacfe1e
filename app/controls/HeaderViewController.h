#pragma once

#include "app/controls/NSButton_Hover.h"
#include "app/controls/StackItems.h"
#include "app/shared/PaneLife.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

// What the header reaches of the main window its section is in.
class HeaderWindow {
public:
    virtual ~HeaderWindow() = default;
    virtual void setTopConstraintConstant(double constant) = 0;
    virtual void markStackNeedsDisplay() = 0;
    // While a modal window is open the window's cover takes the keyboard focus.
    virtual void focusOverlayButton() = 0;
};

// The header of a main-window section: title, fold button, a transparent
// second button and a separator shown under a folded connection pane.
class HeaderViewController : public platform::ui::View, public StackItemHeader {
public:
    // `title` is the pane's header title; `placeholder` the layout's text.
    explicit HeaderViewController(
        HeaderWindow& window, std::string title, std::string placeholder = {}, QWidget* parent = nullptr);
    ~HeaderViewController() override;

    platform::ui::Label* headerTextField = nullptr;
    NSButton_Hover* showHideButton = nullptr;
    platform::ui::Button* showHideBarButton = nullptr;
    platform::ui::View* headerSeperator = nullptr;

    void showHidePressed();
    void update(StateValue toDisclosureState) override;
    void updateShowHideUI();
    void updateUIforAboutOption();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool titleIs(const char* key) const;
    HeaderWindow& window_;
    // Its observers and the work they post to the main queue end with the header.
    solvane::panes::PaneLife life_;
};

// The header's enabled look: a running shooting dims the fold button to 0.5,
// an open modal window to 0.7; otherwise 1.
struct HeaderButtonsLook {
    bool enabled;
    double foldButtonAlpha;
};
HeaderButtonsLook headerLookWhileShooting(bool shootingRuns);
HeaderButtonsLook headerLookForModal(bool modalOpen);
