#include "DialogTable.h"

namespace solvane::shootingsettings {

namespace {

constexpr DialogRow kDialogs[] = {
#define DIALOG(section, cell, className) {section, CellId::cell, className},
#include "DialogTable.def"
#undef DIALOG
};

} // namespace

std::optional<DialogRow> dialogFor(const PositionCodes& codes, int section, int item)
{
    const CellId cell = cellAt(codes, section, item);
    for (const DialogRow& r : kDialogs)
        if (r.section == section && r.cell == cell)
            return r;
    return std::nullopt;
}

std::string dialogLayoutName(const DialogRow& row, bool view150)
{
    return std::string(row.className) + (view150 ? "150" : "");
}

} // namespace solvane::shootingsettings
