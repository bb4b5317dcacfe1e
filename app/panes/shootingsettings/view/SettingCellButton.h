#pragma once

#include "app/panes/shootingsettings/CellLook.h"

#include <QAbstractButton>
#include <QPixmap>

#include <functional>
#include <optional>

// One cell of the grid: a button that draws a CellLook (background, icon,
// a title of one or two sizes) and swaps to its hover icon and background
// as the pointer enters. Setting a look replaces everything the button showed
// before, the hover look too.
namespace solvane::shootingsettings {

class SettingCellButton : public QAbstractButton {
public:
    explicit SettingCellButton(QWidget* parent = nullptr);

    void setLook(const CellLook& look);
    const CellLook& look() const { return look_; }
    // The image drawn now (the hover form under the pointer); held down, an
    // enabled cell with an image shows its plain one when it has it.
    const std::string& shownImage() const;
    // The background drawn now: the look's, or the pointer's while it is over
    // the cell and once it has left, until the next look.
    // Held down, an enabled cell shows the pressed colour.
    const platform::ui::Color& shownBackground() const;
    // The title's colour now: the selection's, the hover colour from the
    // pointer's entry to its exit or the next look, the look's otherwise
    // (and while held down).
    const platform::ui::Color& shownTitleColor() const;
    std::function<void(SettingCellButton&)> onPress;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    // Held down and showing it.
    bool showsPress() const;
    // The look the pointer's exit leaves.
    void showLeft();
    void showBackground(const platform::ui::Color& c);
    void paintCell(QPainter& p, double devicePixelRatio);
    void drawTitle(QPainter& p, const QRectF& area) const;
    const QPixmap& iconPixmap(double devicePixelRatio);
    CellLook look_;
    std::string shown_;
    // The drawn icon, kept while its name and scale stay.
    std::string pixmapName_;
    double pixmapScale_ = 0;
    QPixmap pixmap_;
    // Entered and showing the hover title colour; a new look ends it.
    bool hoverLook_ = false;
    // The cell has acted since the pointer came in.
    bool actedThisHover_ = false;
    // The press under way left the cell: it stays up and acts no more.
    bool pressLeft_ = false;
    std::optional<platform::ui::Color> hoverBackground_;
    // The cell as last painted: a grid reload mostly repeats the same looks,
    // and shaping their titles again was most of a reload's time.
    QPixmap painted_;
    bool paintedValid_ = false;
    std::string paintedImage_;
    bool paintedRing_ = false;
    bool paintedDown_ = false;
};

} // namespace solvane::shootingsettings
