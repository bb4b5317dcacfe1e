#pragma once

// The built-in property table (one row per DC property selector), the
// image-size texts, and the lookups over them.

#include <cstdint>

struct DcPropTableRow {
    uint16_t usPropSel;
    uint32_t ulPtpCode;
    uint16_t usPropKind;
    int32_t lDefault;
    int32_t lMinimum;
    int32_t lMaximum;
};

// The row of a selector below 320.
const DcPropTableRow& DcPropTableRowOf(uint16_t selector);
// The model record's PTP code for the selector, else the row's.
uint32_t EffectivePtpCode(uint16_t selector);
// The first selector whose effective code is the given one, or 320.
uint16_t SelectorOfPtpCode(uint32_t ptpCode);
// The DC image-size index of a text; unknown texts give 0 (logged).
int32_t ConvertImageSizeStringToLong(const char* text);
// The text of a DC image-size index, or null outside 0 to 16.
const char* ImageSizeText(uint32_t index);
