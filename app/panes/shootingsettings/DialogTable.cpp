#include "DialogTable.h"

namespace solvane::shootingsettings {

namespace {

template <class... Section> constexpr unsigned sections(Section... s)
{
    return ((1u << s) | ...);
}

struct TableRow {
    GridDialog dialog;
    CellId cell;
    unsigned sections;
    std::string_view className;
};

constexpr TableRow kDialogs[] = {
#define DIALOG(className, cell, in) {GridDialog::className, CellId::cell, in, #className},
#include "DialogTable.def"
#undef DIALOG
};

} // namespace

std::string_view dialogClassName(GridDialog dialog)
{
    return kDialogs[static_cast<std::size_t>(dialog)].className;
}

std::optional<DialogRow> dialogFor(const PositionCodes& codes, int section, int item)
{
    if (section < 0 || section >= 32)
        return std::nullopt;
    const CellId cell = cellAt(codes, section, item);
    for (const TableRow& r : kDialogs)
        if ((r.sections & (1u << section)) && r.cell == cell)
            return DialogRow {section, cell, r.dialog, r.className};
    return std::nullopt;
}

std::string dialogLayoutName(const DialogRow& row, bool view150)
{
    return std::string(row.className) + (view150 ? "150" : "");
}

} // namespace solvane::shootingsettings
