#pragma once

#include "platform/ui/UiExport.h"

#include <QColor>
#include <QComboBox>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;

// AppKit's pop-up button over QComboBox: items by title, the selected item's
// index (-1 for none) and an action sent when the user picks an item.
namespace platform::ui {

class SLV_UI_API PopUpButton : public QComboBox {
public:
    explicit PopUpButton(QWidget* parent = nullptr);

    void removeAllItems() { clear(); }
    void addItems(const std::vector<std::string>& titles);
    int numberOfItems() const { return count(); }
    std::string itemTitle(int index) const;
    int indexOfSelectedItem() const { return currentIndex(); }
    // -1 selects nothing; an index outside the items is taken as -1.
    void selectItem(int index);
    std::string titleOfSelectedItem() const;

    // Sent on a choice by the user, never on selectItem.
    void setAction(std::function<void(PopUpButton&)> action) { action_ = std::move(action); }

    // A face with no title: its fill (none lets the view behind show), a
    // small arrow at the right end, dimmed while disabled, and a focus ring.
    // A label laid over the title's room names the value instead, so a value
    // the label leaves unnamed shows nothing.
    struct TitlelessFace {
        std::optional<QColor> fill;
        QColor arrow;
        QColor focusRing;
        // The title room's left margin and the arrow's room scale with it.
        double scale = 1;
    };
    void drawNoTitle(const TitlelessFace& face);
    bool drawsTitle() const { return !face_; }
    // `label`, beside the pop-up in its parent, is kept over the title room
    // as the pop-up moves and resizes; clicks on it reach the pop-up.
    void layTitleLabel(QLabel& label);
    // The title room in the pop-up's own pixels: past a left margin, short of
    // the arrow.
    QRect titleRoom() const;
    // The pop-up's width that gives `label` room over it for its own text
    // and for every item's title, in the label's font.
    int widthForTitleLabel(const QLabel& label) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A closed pop-up takes no wheel: the view it stands in gets it.
    void wheelEvent(QWheelEvent* event) override;

private:
    void placeTitleLabel();
    std::function<void(PopUpButton&)> action_;
    std::optional<TitlelessFace> face_;
    QPointer<QLabel> titleLabel_;
};

} // namespace platform::ui
