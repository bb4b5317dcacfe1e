#pragma once

#include "platform/ui/Button.h"

// The padded button cell: shifts a button's image and title by its four
// paddings (all 0 at creation, where it draws exactly as the plain button).
class CustomNSButtonCell {
public:
    explicit CustomNSButtonCell(platform::ui::Button& button) : button_(button) {}
    double imagePaddingLeft = 0;
    double imagePaddingTop = 0;
    double textPaddingLeft = 0;
    double textPaddingTop = 0;
    // Hands the paddings to the button; the owners call it after setting them.
    void apply() { button_.setContentPaddings({imagePaddingLeft, imagePaddingTop, textPaddingLeft, textPaddingTop}); }

private:
    platform::ui::Button& button_;
};
