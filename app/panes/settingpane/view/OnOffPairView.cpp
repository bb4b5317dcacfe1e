/*
 * Lays out two equally sized buttons in a row and keeps them in opposite states once a selection
 * is shown. The selection has no field of its own: it is the ON button's on state, which
 * onSelected() reads back. Presses go to the one action set by the owner, told apart by tag.
 */
#include "app/panes/settingpane/view/OnOffPairView.h"

#include "app/panes/settingpane/view/ControlColours.h"

#include <QHBoxLayout>

namespace solvane::settingpane {
namespace {

// Sizes at 100 %. Width, height and gap are multiplied by the scale, while the title size and
// corner radius are passed on unscaled.
constexpr double kButtonWidth = 110;
constexpr double kButtonHeight = 34;
constexpr double kGap = 12;
constexpr long long kTitleSize = 16;
constexpr double kCornerRadius = 4;

} // namespace

OnOffPairView::OnOffPairView(std::int64_t onTag, std::int64_t offTag, double scale, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Adding 0.5 before the cast rounds to the nearest pixel: at a scale of 1.5 the gap is 18, and
    // each button is 165 by 51.
    row->setSpacing(int(kGap * scale + 0.5));
    auto make = [&](const char* name, std::int64_t tag) {
        auto* b = new NSButton_Hover(this);
        b->setObjectName(name);
        b->setTag(tag);
        b->setImagePosition(platform::ui::Button::ImagePosition::imageOverlaps);
        b->setImageScaling(platform::ui::Button::ImageScaling::axesIndependently);
        b->setFixedSize(int(kButtonWidth * scale + 0.5), int(kButtonHeight * scale + 0.5));
        b->setCornerRadius(kCornerRadius);
        // Reads action_ at the press, so the owner may set or replace the action after
        // construction; until then a press does nothing.
        b->setAction([this](platform::ui::Button& sender) {
            if (action_)
                action_(sender.tag());
        });
        row->addWidget(b);
        return b;
    };
    on_ = make("ONButton", onTag);
    off_ = make("OFFButton", offTag);
}

// Leaves neither button selected, which onSelected() reports as false, the same as OFF;
// showSelection has to follow to show a real choice.
void OnOffPairView::setButtonDefaultColor()
{
    for (NSButton_Hover* b : {on_, off_})
        b->behaviour().ishoverImageChange = true;
    for (NSButton_Hover* b : {on_, off_})
        b->behaviour().isDeafultbuttonPressRequired = true;
    for (NSButton_Hover* b : {on_, off_}) {
        b->setImage(std::string(kButtonNormalImage));
        b->setOn(false);
    }
}

void OnOffPairView::showSelection(bool onSelected)
{
    on_->setOn(onSelected);
    on_->setImage(std::string(onSelected ? kButtonCurrentImage : kButtonNormalImage));
    off_->setOn(!onSelected);
    off_->setImage(std::string(onSelected ? kButtonNormalImage : kButtonCurrentImage));
}

// Changes text and colour only; the on states and images stay as showSelection left them.
void OnOffPairView::showTitles(const OnOffLook& look, const std::string& onText, const std::string& offText)
{
    on_->setText(onText, colourOf(look.onTitle), kTitleSize);
    off_->setText(offText, colourOf(look.offTitle), kTitleSize);
}

} // namespace solvane::settingpane
