/*
 * Builds a section header and keeps its fold button, separator and enabled state in step with the
 * application state. A click on the small button or on the transparent one behind it goes to
 * showHidePressed(), which checks that folding is allowed and then calls the disclose callback.
 * update() paints a given fold state and posts the notifications that close pop-ups. Two observed
 * notifications refresh the buttons on the main queue while shooting runs or a modal window is
 * open.
 */
#include "app/controls/HeaderViewController.h"

#include "app/shared/AppDelegateState.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "app/shared/lang/HvLocalizedString.h"

#include "platform/ui/ColorQt.h"


using RestoreFlag = AppDelegateState::RestoreFlag;

HeaderButtonsLook headerLookWhileShooting(bool shootingRuns)
{
    return shootingRuns ? HeaderButtonsLook {false, 0.5} : HeaderButtonsLook {true, 1.0};
}

HeaderButtonsLook headerLookForModal(bool modalOpen)
{
    return modalOpen ? HeaderButtonsLook {false, 0.7} : HeaderButtonsLook {true, 1.0};
}

namespace {
void setAlpha(QWidget* w, double alpha) { platform::ui::setOpacity(*w, alpha); }
} // namespace

HeaderViewController::HeaderViewController(
    HeaderWindow& window, std::string title, std::string placeholder, QWidget* parent)
    : View(parent)
    , window_(window)
{
    const bool large = appDelegate().isView150();
    // The large view multiplies the sizes by 1.5 and int() drops the fraction: the button grows
    // from 22 to 33, while the separator's 1.5 stays at 1.
    const double scale = large ? 1.5 : 1.0;
    setBackgroundColor(Palette::Colorsblack_19());
    headerTextField = new platform::ui::Label(this);
    headerTextField->setTextColor(platform::ui::toQColor(Palette::textColor194()));
    headerTextField->setPointSize(large ? 18 : 13, true);
    headerTextField->setText(placeholder);
    showHideButton = new NSButton_Hover(this);
    showHideButton->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
    showHideButton->setFixedSize(int(22 * scale), int(22 * scale));
    showHideBarButton = new platform::ui::Button(this);
    headerSeperator = new platform::ui::View(this);
    headerSeperator->setFixedHeight(int(1 * scale));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(int(10 * scale), int(4 * scale), int(8 * scale), int(4 * scale));
    row->addWidget(headerTextField, 1);
    row->addWidget(showHideButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row);
    column->addWidget(headerSeperator);
    // The bar button overlaps the whole row, so it goes to the bottom of the stacking order; above
    // the fold button it would take that button's clicks.
    showHideBarButton->lower();

    // viewDidLoad
    showHideButton->show();
    // It is made transparent instead of hidden, because a hidden widget receives no clicks.
    setAlpha(showHideBarButton, 0);
    headerSeperator->setBackgroundColor(Palette::Colorsblack_19());
    // The label still holds the placeholder at this point, so the placeholder decides the first
    // visibility; update() later compares the real title.
    headerSeperator->setVisible(titleIs("IDS_CONNECTIONSETTINSPANEVC_HEADER_TITLE") &&
                                appDelegate().restoreFlag(RestoreFlag::isConnectionPane) == false);
    headerTextField->setText(title);
    showHideButton->setAction([this](platform::ui::Button&) { showHidePressed(); });
    showHideBarButton->setAction([this](platform::ui::Button&) { showHidePressed(); });
    // The posts may come from any thread: the work hops to the main queue.
    life_.observe(std::string(Constants::timerShootingNotif),
        [this, toMain = life_.handOff()](const platform::Notification&) { toMain([this] { updateShowHideUI(); }); });
    life_.observe(std::string(Constants::about_option_DisplayNotif),
        [this, toMain = life_.handOff()](const platform::Notification&) { toMain([this] { updateUIforAboutOption(); }); });
}

HeaderViewController::~HeaderViewController() = default;

void HeaderViewController::resizeEvent(QResizeEvent* event)
{
    View::resizeEvent(event);
    // The transparent button is the click target of the whole bar; no layout
    // places it, so it follows the header's size here.
    showHideBarButton->setGeometry(rect());
}

// A pane is recognised by its displayed, translated title. Changing the label's text, or giving
// two keys the same translation, therefore changes which branches of update() run.
bool HeaderViewController::titleIs(const char* key) const
{
    return headerTextField->text() == HvLocalizedString(key);
}

void HeaderViewController::showHidePressed()
{
    auto& d = appDelegate();
    // Cleared ahead of the checks, so a click that is refused below still resets it.
    d.setShootingButtonsClicked(false);
    showHideButton->setFocus();
    if (d.modalWindowOpen() || d.shootingGoing())
        return;
    // The top constraint returns to 0 even when the next check keeps the header from folding.
    window_.setTopConstraintConstant(0);
    if (d.restoreFlag(RestoreFlag::isBottomArrow) != false)
        return; // only a record that holds false lets the header fold
    if (disclose)
        disclose();
    showHideButton->setFocus();
    setNeedsDisplay();
    window_.markStackNeedsDisplay();
}

void HeaderViewController::update(StateValue toDisclosureState)
{
    auto& d = appDelegate();
    auto& centre = platform::NotificationCenter::defaultCenter();
    // The separator and the posts depend on the title and the restore flags, not on the state
    // passed in. Each call repeats the post while the flag holds false; a flag with no record does
    // not count as false.
    if (titleIs("IDS_CONNECTIONSETTINSPANEVC_HEADER_TITLE") && d.restoreFlag(RestoreFlag::isConnectionPane) == false) {
        headerSeperator->setVisible(true);
        centre.post(std::string(Constants::closeTopPopUpNotify));
    } else {
        headerSeperator->setVisible(false);
    }
    if (titleIs("IDS_SHOOTINGSETTINGSPANEVC_HEADER_TITLE") && d.restoreFlag(RestoreFlag::isShootingSetting) == false)
        centre.post(std::string(Constants::closeShootingButtonPopUpNotify));
    const bool on = toDisclosureState == StateValue::on;
    // The cast makes name lookup start at the platform button, so its setOn() is the one named
    // here, not one declared in NSButton_Hover.
    static_cast<platform::ui::Button*>(showHideButton)->setOn(on);
    const bool large = d.isView150();
    showHideButton->setImageName(on ? (large ? "headerDisclosure_on_150" : "headerDisclosure_on")
                                    : (large ? "headerDisclosure_off_150" : "headerDisclosure_off"));
}

void HeaderViewController::updateShowHideUI()
{
    // Only the shooting state is read here. updateUIforAboutOption() writes the same enabled
    // states and opacity, so the refresh that ran last decides the look.
    const auto look = headerLookWhileShooting(appDelegate().shootingGoing());
    showHideBarButton->setEnabled(look.enabled);
    showHideButton->setEnabled(look.enabled);
    setAlpha(showHideButton, look.foldButtonAlpha);
}

void HeaderViewController::updateUIforAboutOption()
{
    const bool modal = appDelegate().modalWindowOpen();
    const auto look = headerLookForModal(modal);
    // Focus moves to the cover before the buttons are disabled. Qt passes the focus of a widget
    // being disabled to the next one in the chain, which could be a control under the modal
    // window.
    if (modal)
        window_.focusOverlayButton();
    // NoFocus also keeps Tab and clicks from bringing the focus back; closing the modal window
    // restores both.
    showHideButton->setFocusPolicy(modal ? Qt::NoFocus : Qt::StrongFocus);
    setAlpha(showHideButton, look.foldButtonAlpha);
    showHideButton->setEnabled(look.enabled);
    showHideBarButton->setEnabled(look.enabled);
}
