/*
 * Connects a Qt button to the hover logic, in both directions. Enter, leave and move events are
 * checked against a tracked rectangle and become mouseEntered and mouseExited calls on logic_,
 * while the logic works on the button through the reference it gets at construction. The setters
 * here fill the logic's images and colours or set the title, and the action methods carry out what
 * the logic asks for.
 */
#include "app/controls/NSButton_Hover.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include "app/shared/AppDelegateState.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/notify/NotificationCenter.h"

NSButton_Hover::NSButton_Hover(QWidget* parent) : Button(parent), logic_(*this), trackingRect_(rect())
{
    // Moves tell when the pointer crosses a tracked rectangle other than the bounds.
    setMouseTracking(true);
}

void NSButton_Hover::resizeEvent(QResizeEvent* e)
{
    Button::resizeEvent(e);
    // With showToolTip set, the tracked rectangle keeps its own size; otherwise it follows the
    // bounds.
    if (!logic_.showToolTip)
        trackingRect_ = rect();
}

void NSButton_Hover::enterEvent(QEnterEvent* e)
{
    // The pointer can enter the widget outside the tracked rectangle; mouseMoveEvent then reports
    // the crossing later.
    if (trackedRect().contains(e->position().toPoint()))
        logic_.mouseEntered();
}

QRect NSButton_Hover::trackedRect() const { return logic_.showToolTip ? trackingRect_ : rect(); }

void NSButton_Hover::leaveEvent(QEvent*) { logic_.mouseExited(); }

void NSButton_Hover::mouseMoveEvent(QMouseEvent* e)
{
    // Over the bounds themselves the enter and leave events tell it all.
    if (trackedRect() != rect()) {
        const bool inside = trackedRect().contains(e->position().toPoint());
        // Comparing with ismouseEntered passes on crossings only, which relies on that flag being
        // kept current; without it every move would call a handler.
        if (inside && !logic_.ismouseEntered)
            logic_.mouseEntered();
        else if (!inside && logic_.ismouseEntered)
            logic_.mouseExited();
    }
    Button::mouseMoveEvent(e);
}

void NSButton_Hover::awakeFromLayout()
{
    setText(Button::title(), Palette::Colorsblack_19(), 13);
}

void NSButton_Hover::setImages(const std::string& imageOriginal, const std::string& imageHover,
                               const std::string& imageCurrent)
{
    // The names are only stored here; the button's present image stays until something else
    // changes it.
    logic_.originalBackgroundImage = imageOriginal;
    logic_.hoverBackgroundImage = imageHover;
    logic_.currentBackgroundImage = imageCurrent;
}

void NSButton_Hover::setHoverColors(const platform::ui::Color& originalBgColor, const platform::ui::Color& hoverBgColor)
{
    logic_.hoverBackgroundColor = hoverBgColor;
    logic_.originalBackgroundColor = originalBgColor;
    // Choosing colours drops the original and hover images set before, so calling setImages first
    // loses those two names. currentBackgroundImage is kept.
    logic_.originalBackgroundImage.clear();
    logic_.hoverBackgroundImage.clear();
}

void NSButton_Hover::setText(const std::string& str, const platform::ui::Color& color, long long size)
{
    // A size of 13 becomes 18 points in the 150 view. The size is worked out at the call, so a
    // later change of view needs the text set again.
    const double points = double(size) + (appDelegate().isView150() ? 5 : 0);
    attributedStr_ = str;
    setTitle(str);
    setTitleFont(points, FontWeight::medium);
    Button::setTitleColor(color);
}

void NSButton_Hover::setAlernateText(const std::string& str, const platform::ui::Color& color, long long size)
{
    const double points = double(size) + (appDelegate().isView150() ? 5 : 0);
    // Shares attributedStr_ with setText, so the field holds whichever text was set last.
    attributedStr_ = str;
    setAlternateTitle(str, color, points, FontWeight::semibold);
}

bool NSButton_Hover::containsPoint(platform::ui::Point p) const
{
    return platform::ui::Rect(0, 0, width(), height()).contains(p);
}

void NSButton_Hover::callAction()
{
    // The qualified call goes straight to the base class; a button with no action does nothing.
    if (hasAction())
        Button::sendAction();
}

void NSButton_Hover::postShootingButtonAction()
{
    // A handler set on this button replaces the notification: one or the other runs, not both.
    if (onShootingButtonAction) {
        onShootingButtonAction(*this);
        return;
    }
    // The object argument is null, so observers find the button only under "sender", passed as an
    // NSButton_Hover pointer.
    platform::NotificationCenter::defaultCenter().post(
        std::string(Constants::shottingbutonActionNotif), nullptr,
        platform::UserInfo {{"sender", static_cast<NSButton_Hover*>(this)}});
}

// The base class's paintEvent is not called, so the whole picture comes from the two drawInset
// calls.
void NSButton_Hover::paintEvent(QPaintEvent*)
{
    // Once in the whole bounds, then again inset by the paddings; with both 0
    // the second drawing paints the first picture over. The bounds themselves
    // never change, so there is nothing to restore and no repaint is asked.
    drawInset(0, 0);
    drawInset(horizontalImagePadding, verticalImagePadding);
}
