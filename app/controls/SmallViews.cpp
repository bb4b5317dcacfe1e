/*
 * Looks up layouts by name and builds small views in code. Loading runs the registered function
 * each time, so the caller owns whatever views that run returns. The composite views create their
 * children in the constructor with themselves as Qt parent, which then deletes them. The scroll
 * bar and the radio button row set their background at paint time, so a colour set earlier does
 * not last.
 */
#include "app/controls/SmallViews.h"

#include "app/shared/Palette.h"

LayoutRegistry& LayoutRegistry::shared()
{
    static LayoutRegistry registry;
    return registry;
}

std::vector<std::unique_ptr<QWidget>> LayoutRegistry::load(const std::string& name) const
{
    auto it = factories_.find(name);
    // A name registered with an empty function counts as unknown, since calling an empty
    // std::function would throw.
    if (it == factories_.end() || !it->second)
        return {};
    return it->second();
}

OpaqGridScroller::OpaqGridScroller(Qt::Orientation o, QWidget* parent) : OpaqueScrollBar(o, parent) {}

void OpaqGridScroller::paintEvent(QPaintEvent* e)
{
    // Must come before the base class paints, or this paint would still use the earlier
    // background.
    background = Palette::Colorsgrey_56();
    OpaqueScrollBar::paintEvent(e);
}

GridCollectionItem::GridCollectionItem(QWidget* parent) : View(parent), gridView(new platform::ui::View(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gridView);
    // viewDidLoad: a 1-point white frame on a clear background.
    gridView->addBorder(1.0, platform::ui::Color::components(1, 1, 1, 1));
}

RadioButtontableCell::RadioButtontableCell(QWidget* parent) : View(parent), radioButton(new NSButton_Hover(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(radioButton);
    layout->addStretch(1);
}

void RadioButtontableCell::drawRect(platform::ui::Painter& painter)
{
    // Repainted on every draw, whatever a pane set before.
    painter.fillRect(bounds(), Palette::Colorsblack_33());
}

SpotWBResultView::SpotWBResultView(QWidget* parent) : View(parent) { setup(); }
