/*
 * Draws the setting buttons on a rounded ground and keeps them in step with the context handed to
 * reload. A reload compares the sections and cells it needs with the buttons it has, regroups the
 * buttons only when those counts differ, then gives each one its new look. The wrapping arithmetic
 * sits in flow alone, which both measures a height and places the buttons, so the two agree. A
 * press goes out through onPress with the section and item of its button.
 */
#include "app/panes/shootingsettings/view/ShootingSettingsPaneView.h"

#include "app/panes/shootingsettings/CellBuilder.h"
#include "app/controls/HeaderViewController.h"

#include "app/shared/AppLog.h"
#include "app/shared/Palette.h"
#include "platform/ui/ColorQt.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace solvane::shootingsettings {

namespace {

// Lengths at the normal display size; the 150 view multiplies both by 1.5.
constexpr double kSpacing = 6;
constexpr double kMargin = 8;

} // namespace

ShootingSettingsPaneView::ShootingSettingsPaneView(bool view150, QWidget* parent)
    : QWidget(parent)
    , view150_(view150)
{
    setObjectName("ShootingSettingsPaneVC");
    // A narrower grid wraps into more rows, so the height has to follow the width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ShootingSettingsPaneView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(platform::ui::toQColor(Palette::Colorsblack_19()));
    // 3 points at both display sizes.
    p.drawRoundedRect(QRectF(rect()), 3, 3);
}

void ShootingSettingsPaneView::reload(const GridContext& ctx)
{
    const int sectionCount = shootingsettings::sectionCount(ctx.layout);
    bool shapeChanged = int(buttons_.size()) != sectionCount;
    // A differing section count already ends this loop, so buttons_ is never indexed past its end.
    for (int s = 0; s < sectionCount && !shapeChanged; ++s)
        shapeChanged = int(buttons_[std::size_t(s)].size()) != itemCount(ctx.layout, s);
    setUpdatesEnabled(false);
    if (shapeChanged) {
        for (auto& section : buttons_)
            for (SettingCellButton* b : section) {
                // Buttons set aside here are used again for the new shape; those left over stay
                // hidden in spare_.
                b->hide();
                spare_.push_back(b);
            }
        buttons_.assign(std::size_t(sectionCount), {});
        for (int s = 0; s < sectionCount; ++s)
            for (int i = 0; i < itemCount(ctx.layout, s); ++i) {
                SettingCellButton* b = nullptr;
                if (!spare_.empty()) {
                    b = spare_.back();
                    spare_.pop_back();
                } else {
                    b = new SettingCellButton(this);
                }
                // Set again even on a reused button, which may now stand at another section and
                // item.
                b->onPress = [this, s, i](SettingCellButton&) {
                    if (onPress)
                        onPress(s, i);
                };
                buttons_[std::size_t(s)].push_back(b);
            }
        // A grid nobody has sized yet takes its own width; one laid out keeps its width.
        const int w = testAttribute(Qt::WA_Resized) ? width() : sizeHint().width();
        resize(w, heightForWidth(w));
        // Placed here as well, since a resize to the size it already has sends no resize event.
        flow(width(), true);
        updateGeometry();
    }
    SettingCellButton* focus = nullptr;
    for (int s = 0; s < sectionCount; ++s)
        for (int i = 0; i < int(buttons_[std::size_t(s)].size()); ++i) {
            SettingCellButton* b = buttons_[std::size_t(s)][std::size_t(i)];
            b->setLook(buildCell(ctx, s, i));
            // When several cells ask for the focus, the last one in grid order gets it.
            if (b->look().takesFocus)
                focus = b;
            b->show();
        }
    if (focus && window())
        focus->setFocus(Qt::OtherFocusReason);
    else if (ctx.modalWindowOpen && window()) {
        // The main window gives it to its cover; another window takes it itself.
        if (auto* main = dynamic_cast<HeaderWindow*>(window()))
            main->focusOverlayButton();
        else
            window()->setFocus(Qt::OtherFocusReason);
    }
    setUpdatesEnabled(true);
}

void ShootingSettingsPaneView::hideEvent(QHideEvent* e)
{
    applog::info("reloadMainWindowcalled false -------1");
    QWidget::hideEvent(e);
}

void ShootingSettingsPaneView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    flow(width(), true);
}

QSize ShootingSettingsPaneView::sizeHint() const
{
    const double scale = view150_ ? 1.5 : 1;
    const int width = int(2 * kMargin * scale + kColumns * cellSide(view150_) + (kColumns - 1) * kSpacing * scale);
    return {width, heightForWidth(width)};
}

QSize ShootingSettingsPaneView::minimumSizeHint() const
{
    // The height is the width's to say (heightForWidth); alone it would hold the grid that tall.
    const int side = int(2 * kMargin * (view150_ ? 1.5 : 1) + cellSide(view150_));
    return {side, side};
}

int ShootingSettingsPaneView::heightForWidth(int width) const { return flow(width, false); }

int ShootingSettingsPaneView::flow(int width, bool place) const
{
    const double scale = view150_ ? 1.5 : 1;
    const double side = cellSide(view150_);
    const double spacing = kSpacing * scale;
    const double margin = kMargin * scale;
    // A cell goes to the next row when it would not fit beside the last; a row holds one at least.
    const auto fits = std::floor((double(width) - 2 * margin + spacing) / (side + spacing) + 1e-9);
    // With a whole side at scale 1 the hinted width is 16 + 7 * side + 36, and the division gives
    // (7 * side + 42) / (side + 6) = 7; the tiny addition keeps a rounding error from turning that
    // into 6.
    const std::size_t columns = std::size_t(std::max(1.0, fits));
    double y = margin;
    for (const auto& section : buttons_) {
        for (std::size_t i = 0; place && i < section.size(); ++i) {
            const double x = margin + double(i % columns) * (side + spacing);
            section[i]->setGeometry(int(x), int(y + double(i / columns) * (side + spacing)), int(side), int(side));
        }
        // Rounds up: 8 cells in 7 columns give (8 + 6) / 7 = 2 rows.
        const std::size_t rows = (section.size() + columns - 1) / columns;
        y += double(rows) * (side + spacing) + spacing;
    }
    // Each section adds one spacing beyond that of its last row, so sections stand two spacings
    // apart; after the last section both come off and the bottom margin goes on.
    return int(y - 2 * spacing + margin);
}

SettingCellButton* ShootingSettingsPaneView::button(int section, int item) const
{
    if (section < 0 || section >= sections() || item < 0 || item >= items(section))
        return nullptr;
    return buttons_[std::size_t(section)][std::size_t(item)];
}

// The first match in grid order wins; the result is null when no cell has the shortcut, so callers
// must check it.
SettingCellButton* ShootingSettingsPaneView::shortcutButton(ShortcutButton which) const
{
    for (const auto& section : buttons_)
        for (SettingCellButton* b : section)
            if (b->look().shortcut == which)
                return b;
    return nullptr;
}

} // namespace solvane::shootingsettings
