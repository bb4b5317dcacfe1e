#pragma once

#include "app/panes/settingpane/RadioRowList.h"

#include "app/controls/SmallViews.h"

#include "platform/uitypes/Color.h"

#include <QWidget>

#include <functional>
#include <vector>

// The radio-row list: one RadioButtontableCell per value the camera offers,
// the current one on. A click reports the row's camera index.
namespace solvane::settingpane {

class RadioRowListView : public QWidget {
public:
    explicit RadioRowListView(double scale, QWidget* parent = nullptr);

    // Replaces the rows; the list takes radioListHeight for them.
    void showRows(const std::vector<RadioRow>& rows, bool hasModel);
    std::size_t rowCount() const { return cells_.size(); }
    RadioButtontableCell& cell(std::size_t i) const { return *cells_.at(i); }

    void setAction(std::function<void(CameraIndex)> action) { action_ = std::move(action); }
    // The rows' title colour, the selected row's too; buttonTextNormalColor unless a dialog says otherwise.
    void setTitleColour(platform::ui::Color c) { titleColour_ = c; }

protected:
    // A radio group is entered at its chosen row: the first focus the rows
    // take once the list shows (a dialog opening, Tab) goes to that row; a
    // click keeps the row it lands on.
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::vector<QWidget*> buttons() const;

    double scale_;
    platform::ui::Color titleColour_;
    std::vector<RadioButtontableCell*> cells_;
    bool firstFocus_ = false;
    std::function<void(CameraIndex)> action_;
};

} // namespace solvane::settingpane
