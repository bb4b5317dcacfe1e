#include "platform/ui/PopUpButton.h"

namespace platform::ui {

PopUpButton::PopUpButton(QWidget* parent)
    : QComboBox(parent)
{
    // The texts may come from a camera: shown as they are, never as markup.
    setEditable(false);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        if (action_)
            action_(*this);
    });
}

void PopUpButton::addItems(const std::vector<std::string>& titles)
{
    for (const std::string& t : titles)
        addItem(QString::fromStdString(t));
}

std::string PopUpButton::itemTitle(int index) const
{
    return index >= 0 && index < count() ? itemText(index).toStdString() : std::string();
}

void PopUpButton::selectItem(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

std::string PopUpButton::titleOfSelectedItem() const
{
    return itemTitle(currentIndex());
}

} // namespace platform::ui
