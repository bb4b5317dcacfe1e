/*
 * Finds icon families by a linear search of a constant table expanded from IconTables.def, and
 * lists the image names those rows can produce through the same imageName builder.
 */
#include "app/panes/shootingsettings/IconTables.h"

#include <array>

namespace solvane::shootingsettings {

namespace {

// STD rows give the base alone, leaving the other spellings empty for imageName to derive; SPELT
// rows set every field.
constexpr IconRow kRows[] = {
#define STD(table, label, base) {IconTable::table, label, {base}},
#define SPELT(table, label, base, black, hover, disabled, at150) \
    {IconTable::table, label, {base, black, hover, disabled, at150}},
#include "app/panes/shootingsettings/IconTables.def"
#undef STD
#undef SPELT
};

} // namespace

std::span<const IconRow> iconRows() { return kRows; }

std::optional<ImageFamily> iconFamily(IconTable table, std::string_view label)
{
    for (const IconRow& r : kRows)
        if (r.table == table && r.label == label)
            return r.family;
    return std::nullopt;
}

ImageFamily iconFamilyOrDefault(IconTable table, std::string_view label)
{
    if (auto f = iconFamily(table, label))
        return *f;
    // Row order matters here: the first row of a table is its fallback icon.
    for (const IconRow& r : kRows)
        if (r.table == table)
            return r.family;
    return {};
}

std::vector<std::string> everyImageName()
{
    std::vector<std::string> names {std::string(kNoConnectionImage)};
    for (const IconRow& r : kRows)
        for (ImageForm form : {ImageForm::normal, ImageForm::black, ImageForm::hover, ImageForm::disabled})
            for (bool at150 : {false, true})
                names.push_back(imageName(r.family, form, at150));
    return names;
}

} // namespace solvane::shootingsettings
