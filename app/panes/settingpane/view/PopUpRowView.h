#pragma once

#include "app/panes/settingpane/PopUpRow.h"

#include "platform/ui/Controls.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/View.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;

// The pop-up row: a pop-up button with the values the camera offers and the
// label beside it (or over it) naming the current one. A choice reports the
// item's index, which is the camera index.
namespace solvane::settingpane {

class PopUpRowView : public QWidget {
public:
    explicit PopUpRowView(double scale, QWidget* parent = nullptr);

    void showContent(const PopUpRowContent& content);
    // The pop-up is at least this wide (pixels) and as wide as its size hint
    // asks: its widest item, unless its owner set a size policy that asks less.
    void setLeastPopUpWidth(int pixels);
    // The pop-up draws no title, on its Button colour: the label, laid over it
    // short of the arrow, names the value, so an entry the label leaves
    // unnamed shows none. The pop-up widens to give every item's name room.
    void nameValueOverPopUp();
    platform::ui::PopUpButton& popUp() const { return *popUp_; }
    platform::ui::Label& label() const { return *label_; }

    void setAction(std::function<void(CameraIndex)> action) { action_ = std::move(action); }

private:
    double scale_;
    QHBoxLayout* layout_ = nullptr;
    platform::ui::PopUpButton* popUp_ = nullptr;
    platform::ui::Label* label_ = nullptr;
    std::function<void(CameraIndex)> action_;
    int leastWidth_ = 0;
};

// A pop-up row on the framed background the setting dialogs give their
// pop-ups: corners of radius 4, a 1.5-point buttonNormalColor border over
// dropDownButtonBackgroundNormalColor, the pop-up itself on Colorsblack_44,
// pop-up and label in the system font of 22 points at 150 %, else 16. The
// pop-up is `popUpWidth` points wide (at 100 %), or wider for a longer item.
class FramedPopUpRow : public platform::ui::View {
public:
    FramedPopUpRow(double scale, double popUpWidth, QWidget* parent = nullptr);
    PopUpRowView& row() const { return *row_; }

private:
    PopUpRowView* row_ = nullptr;
};

// The framed row of the bracketing and pixel-shift dialogs: 160 points wide,
// its label in Colorsgrey_c8 over the pop-up, naming the value alone (the
// dialogs leave some values unnamed).
FramedPopUpRow* shootingPopUpRow(double scale, QWidget& parent);

} // namespace solvane::settingpane
