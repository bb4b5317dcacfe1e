#pragma once

#include "platform/ui/PopUpButton.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;

// A pop-up of the options window in its framing view (rounded 1.5-point
// border in buttonNormalColor, optionally filled), with the value label over
// it naming the chosen item. The pop-up draws its background and arrow but
// no title: the label is what the user reads, so a choice the window takes
// back (a chooser abandoned) leaves the name of the choice that holds.
namespace solvane::options {

class TitlelessPopUp : public platform::ui::PopUpButton {
public:
    explicit TitlelessPopUp(double scale, QWidget* parent = nullptr);
    // The pop-up's own fill; none lets the framing view show through.
    void setFill(std::optional<QColor> fill);
    // An item picked in the open list is a choice even when it is the one
    // selected already (the label may name a value the list lacks): `heard`
    // gets such a pick, which changes no index.
    void onPickedAgain(std::function<void(int)> heard) { pickedAgain_ = std::move(heard); }

protected:
    void showPopup() override;

private:
    TitlelessFace face_;
    std::function<void(int)> pickedAgain_;
    bool changedInList_ = false;
};

class ValuePopUp : public QWidget {
public:
    struct Look {
        // The framing view filled with dropDownButtonBackgroundNormalColor.
        bool framed = false;
        // The pop-up itself on Colorsblack_44.
        bool darkPopUp = false;
    };
    // `labelPixels`: the label's and the items' font size.
    ValuePopUp(const Look& look, double scale, int labelPixels, QWidget* parent = nullptr);

    TitlelessPopUp& popUp() const { return *popUp_; }
    QLabel& label() const { return *label_; }
    // The label names the pop-up's chosen item.
    void showChosen();
    // After a choice's handler: the label follows the choice, unless the
    // handler kept the one that holds (a chooser given up).
    void keepLabel() { labelKept_ = true; }
    void followChoice();
    void setLabel(const std::string& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    Look look_;
    double scale_;
    TitlelessPopUp* popUp_ = nullptr;
    QLabel* label_ = nullptr;
    bool labelKept_ = false;
};

} // namespace solvane::options
