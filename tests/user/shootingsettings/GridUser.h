#pragma once

// The shooting-settings grid as a user meets it: its cells as they show
// their values, and a click that opens a cell's dialog.
#include "UserTest.h"

#include "app/panes/shootingsettings/view/SettingCellButton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QTest>

#include <QLabel>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace usertest {

class GridUser : public UserTest {
protected:
    using CellId = solvane::shootingsettings::CellId;
    solvane::shootingsettings::SettingCellButton* cell(CellId id)
    {
        // The cell buttons carry no meta-object of their own: findChildren
        // would hand out every button.
        for (auto* w : mainWindow().findChildren<QAbstractButton*>())
            if (auto* b = dynamic_cast<solvane::shootingsettings::SettingCellButton*>(w);
                b && b->isVisible() && b->look().cell == id)
                return b;
        return nullptr;
    }
    std::string cellText(CellId id)
    {
        auto* c = cell(id);
        return c ? c->look().title() : std::string("(no cell)");
    }
    // The cell's dialog, opened by a click on the cell; null when it does not
    // open. The cell is looked up afresh: the grid is built anew when the
    // camera's model becomes known.
    QWidget* openDialog(CellId id, const char* dialog)
    {
        if (!waitUntil([&] { return cell(id) && cell(id)->isEnabled(); }))
            return nullptr;
        click(cell(id));
        waitUntil([&] { return shown(dialog) != nullptr; });
        return shown(dialog);
    }
    // The pointer moved onto a control and clicked, as a hand does: the
    // dialogs' buttons take their choice when the pointer enters them. A
    // dialog that fills its rows anew meanwhile is pointed at again.
    void pointAndClick(const std::function<QWidget*()>& find)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            QPointer<QWidget> w = find();
            ASSERT_FALSE(w.isNull()) << "nothing to point at";
            QTest::mouseMove(w, w->rect().center());
            settle(100ms);
            // A row the refill took away is gone, hidden or no longer the
            // one asked for (the rows were laid anew): point again.
            if (!w.isNull() && w->isVisible() && w->window()->isVisible() && find() == w.data()) {
                click(w);
                return;
            }
        }
        FAIL() << "the control keeps being replaced";
    }
    // The choice rows of a dialog (its unnamed buttons), top to bottom.
    static std::vector<QAbstractButton*> choices(QWidget* dialog)
    {
        std::vector<QAbstractButton*> buttons;
        for (auto* b : dialog->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->objectName().isEmpty())
                buttons.push_back(b);
        // Rows top to bottom, the cells of a row left to right.
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) {
            const QPoint p = a->mapToGlobal(QPoint()), q = b->mapToGlobal(QPoint());
            return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
        });
        return buttons;
    }
    static std::vector<std::string> choiceTexts(QWidget* dialog)
    {
        std::vector<std::string> out;
        for (auto* b : choices(dialog))
            out.push_back(b->text().trimmed().toStdString());
        return out;
    }
    // A child of a type without a meta-object of its own (findChild cannot tell it).
    template <class T> static T* childOf(QWidget* parent)
    {
        for (auto* w : parent->findChildren<QWidget*>())
            if (auto* t = dynamic_cast<T*>(w))
                return t;
        return nullptr;
    }
    static std::vector<std::string> items(const QComboBox& box)
    {
        std::vector<std::string> out;
        for (int i = 0; i < box.count(); ++i)
            out.push_back(box.itemText(i).trimmed().toStdString());
        return out;
    }
};

} // namespace usertest
