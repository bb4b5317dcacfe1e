#include "DcPropTable.h"

#include <array>
#include <cstring>

#include "DcConfig.h"
#include "DcInternal.h"
#include "DcLog.h"

namespace {

constexpr std::array<DcPropTableRow, kDcPropSelectorCount> kRows{{
#define DC_PROP_ROW(sel, code, kind, def, min, max) {sel, code, kind, def, min, max},
#include "DcPropTable.def"
#undef DC_PROP_ROW
}};

constexpr bool rowsInOrder()
{
    for (size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].usPropSel != i)
            return false;
    return true;
}
static_assert(rowsInOrder(), "DcPropTable.def rows must be in selector order");

constexpr const char* kImageSizes[] = {
    "8256x5504", "6192x4128", "4128x2752", "5408x3600", "4048x2696", "2704x1800",
    "6880x5504", "5152x4120", "3440x2752", "5504x5504", "4128x4128", "2752x2752",
    "8256x4640", "6192x3480", "4128x2320", "3840x2160", "1920x1080",
};

} // namespace

const DcPropTableRow& DcPropTableRowOf(uint16_t selector) { return kRows[selector % kDcPropSelectorCount]; }

uint32_t EffectivePtpCode(uint16_t selector)
{
    if (const DcPropConfigRecord* record = getConfigPropInfoRec(selector))
        return record->ulPtpCode;
    return DcPropTableRowOf(selector).ulPtpCode;
}

uint16_t SelectorOfPtpCode(uint32_t ptpCode)
{
    for (uint16_t selector = 0; selector < kDcPropSelectorCount; ++selector)
        if (EffectivePtpCode(selector) == ptpCode)
            return selector;
    return kDcPropSelectorCount;
}

int32_t ConvertImageSizeStringToLong(const char* text)
{
    for (size_t i = 0; text != nullptr && i < std::size(kImageSizes); ++i)
        if (std::strcmp(text, kImageSizes[i]) == 0)
            return static_cast<int32_t>(i);
    dclog::text(dclog::kError, dclog::kCatError, "Dc_Property", "ConvertImageSizeStringToLong", __LINE__,
                "ConvertImageSizeStringToLong to default value");
    return 0;
}

const char* ImageSizeText(uint32_t index) { return index < std::size(kImageSizes) ? kImageSizes[index] : nullptr; }
