#pragma once

#include "platform/ui/NumberFormatter.h"

#include <cstdint>
#include <string>

// The digits-only formatter of numeric fields: nothing but "0" to "9", at most
// maxLength of them, and with useMaXNumber a value from minnumber to maxnumber.
// Every edit is held to that: a first digit below minnumber is refused.
class OnlyNumber : public platform::ui::NumberFormatter {
public:
    using NumberFormatter::NumberFormatter;

    std::int64_t maxLength = 2;
    std::int64_t minnumber = 1;
    std::int64_t maxnumber = 999999999;
    bool useMaXNumber = false;

    bool isPartialStringValid(const std::string& text) const override;
};

// The rectangle a padded text-field cell lays its text out in, for a cell of
// `width` × `height` points (the band's y measured as the cell measures it).
struct PaddedTextRect {
    double x, y, width, height;
    friend bool operator==(const PaddedTextRect&, const PaddedTextRect&) = default;
};
PaddedTextRect paddedTextFieldDrawingRect(double width, double height, bool isView150);
