#pragma once

#include "platform/ui/UiExport.h"

#include <QComboBox>

#include <functional>
#include <string>
#include <vector>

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

private:
    std::function<void(PopUpButton&)> action_;
};

} // namespace platform::ui
