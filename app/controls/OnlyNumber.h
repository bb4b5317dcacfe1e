#pragma once

#include "platform/ui/NumberFormatter.h"

#include <cstdint>
#include <string>
#include <variant>

// The digits-only formatter of numeric fields: nothing but "0" to "9", at most
// maxLength of them, and with useMaXNumber a value from minnumber to maxnumber.
//
// While typing, a text below minnumber is admitted when more digits can still
// make it a value in range ("1" on the way to "12" with a minimum of 2); the
// range itself is enforced on the complete text when editing ends.
class OnlyNumber : public platform::ui::NumberFormatter {
public:
    using NumberFormatter::NumberFormatter;

    std::int64_t maxLength = 2;
    std::int64_t minnumber = 1;
    std::int64_t maxnumber = 999999999;
    bool useMaXNumber = false;

    bool isPartialStringValid(const std::string& text) const override;
    bool isCompleteStringValid(const std::string& text) const override;

private:
    std::variant<bool, std::int64_t> screen(const std::string& text) const;
};

// The rectangle a padded text-field cell lays its text out in, for a cell of
// `width` × `height` points (the band's y measured as the cell measures it).
struct PaddedTextRect {
    double x, y, width, height;
    friend bool operator==(const PaddedTextRect&, const PaddedTextRect&) = default;
};
PaddedTextRect paddedTextFieldDrawingRect(double width, double height, bool isView150);
