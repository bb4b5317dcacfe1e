/*
 * Builds a pop-up button with a label that names the current value, plain or inside a frame.
 * showContent refills both, and a choice goes out through action_ as a camera index. Content,
 * least width and title mode all affect the pop-up's width, so each change ends in
 * setLeastPopUpWidth, which keeps the requested minimum in leastWidth_ for the next fit.
 */
#include "app/panes/settingpane/view/PopUpRowView.h"

#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

#include <QHBoxLayout>

#include <algorithm>

namespace solvane::settingpane {
namespace {

constexpr double kPopUpWidth = 160;
constexpr double kPopUpHeight = 26;
constexpr double kTextPoints = 13;

} // namespace

PopUpRowView::PopUpRowView(double scale, QWidget* parent)
    : QWidget(parent)
    , scale_(scale)
{
    auto* row = layout_ = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(10 * scale + 0.5));
    popUp_ = new platform::ui::PopUpButton(this);
    // Makes the size hint follow the items, which setLeastPopUpWidth relies on to fit the widest
    // one.
    popUp_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    popUp_->setFixedHeight(int(kPopUpHeight * scale + 0.5));
    // label_ is still null here. That works because setLeastPopUpWidth uses the label only when
    // the pop-up draws no title, a mode nameValueOverPopUp turns on later.
    setLeastPopUpWidth(int(kPopUpWidth * scale + 0.5));
    QFont f = popUp_->font();
    // The text grows by a fixed 5 points above 100 %, from 13 to 18, rather than by the scale.
    f.setPointSizeF(kTextPoints + (scale > 1 ? 5 : 0));
    popUp_->setFont(f);
    QPalette p = popUp_->palette();
    p.setColor(QPalette::Button, platform::ui::toQColor(Palette::dropDownButtonBackgroundNormalColor()));
    p.setColor(QPalette::ButtonText, platform::ui::toQColor(Palette::buttonTextNormalColor()));
    popUp_->setPalette(p);
    popUp_->setAction([this](platform::ui::PopUpButton& b) {
        // An index of -1 means no item is selected, and that is not reported.
        if (action_ && b.indexOfSelectedItem() >= 0)
            action_(CameraIndex {b.indexOfSelectedItem()});
    });
    label_ = new platform::ui::Label(this);
    label_->setTextColor(platform::ui::toQColor(Palette::textColor194()));
    label_->setPointSize(kTextPoints + (scale > 1 ? 5 : 0), false);
    row->addWidget(popUp_);
    row->addWidget(label_, 1);
}

void PopUpRowView::showContent(const PopUpRowContent& content)
{
    popUp_->removeAllItems();
    popUp_->addItems(content.titles);
    // The items must be in place first, as the index refers to the new list; -1 leaves no item
    // selected.
    popUp_->selectItem(content.selected ? content.selected->value : -1);
    // Content without a label keeps the text already there.
    if (content.label)
        label_->setText(*content.label);
    setLeastPopUpWidth(leastWidth_);
}

void PopUpRowView::setLeastPopUpWidth(int pixels)
{
    // Keeps the minimum asked for, not the width reached, so the pop-up can shrink again: with 160
    // asked, a hint of 210 gives 210, and a later hint of 120 gives 160.
    leastWidth_ = pixels;
    int width = std::max(pixels, popUp_->sizeHint().width());
    // The label over a titleless pop-up names any item.
    if (!popUp_->drawsTitle())
        width = std::max(width, popUp_->widthForTitleLabel(*label_));
    popUp_->setFixedWidth(width);
}

void PopUpRowView::nameValueOverPopUp()
{
    // The fill is read from the palette at this call, so the pop-up's Button colour must be set
    // beforehand.
    popUp_->drawNoTitle({.fill = popUp_->palette().color(QPalette::Button),
        .arrow = platform::ui::toQColor(Palette::Colorsgrey_c8()),
        .focusRing = platform::ui::toQColor(Palette::buttonhoverColor()),
        .scale = scale_});
    // The label leaves the row because it now lies over the pop-up; the stretch takes up the space
    // it filled. Each call adds a stretch, so call this once per row.
    layout_->removeWidget(label_);
    layout_->addStretch(1);
    popUp_->layTitleLabel(*label_);
    setLeastPopUpWidth(leastWidth_);
}

FramedPopUpRow::FramedPopUpRow(double scale, double popUpWidth, QWidget* parent)
    : platform::ui::View(parent)
{
    setBackgroundColor(Palette::dropDownButtonBackgroundNormalColor());
    setCornerRadius(4);
    setBorderWidth(1.5);
    setBorderColor(Palette::buttonNormalColor());
    auto* inside = new QHBoxLayout(this);
    inside->setContentsMargins(int(6 * scale + 0.5), int(4 * scale + 0.5), int(6 * scale + 0.5), int(4 * scale + 0.5));
    row_ = new PopUpRowView(scale, this);
    const double points = scale > 1 ? 22 : 16;
    auto& popUp = row_->popUp();
    QFont f = popUp.font();
    f.setPointSizeF(points);
    popUp.setFont(f);
    // Follows the font change, since the size hint it measures depends on the font.
    row_->setLeastPopUpWidth(int(popUpWidth * scale + 0.5));
    QPalette p = popUp.palette();
    p.setColor(QPalette::Button, platform::ui::toQColor(Palette::Colorsblack_44()));
    popUp.setPalette(p);
    row_->label().setPointSize(points, false);
    inside->addWidget(row_);
}

FramedPopUpRow* shootingPopUpRow(double scale, QWidget& parent)
{
    // The constructor has set font and palette by the time nameValueOverPopUp reads them; that
    // call must stay after it.
    auto* framed = new FramedPopUpRow(scale, kPopUpWidth, &parent);
    framed->row().label().setTextColor(platform::ui::toQColor(Palette::Colorsgrey_c8()));
    framed->row().nameValueOverPopUp();
    return framed;
}

} // namespace solvane::settingpane
