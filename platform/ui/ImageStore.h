#pragma once

#include "platform/ui/UiExport.h"
#include "platform/uitypes/ImageNames.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// The application's images by name. Each name is one row of the table
// "images/images.table" in the Resources (platform::ui::ImageTable).
// The drawing "images/<drawing>.svg" is rendered with every "{key}" in it
// replaced by the row's value, so state variants (normal, hover, pressed,
// disabled, on, off) differ only in their parameters. The parameter "scale"
// (default 1) sizes the result: the "150" variants are the same drawing at 1.5.
//
// Main thread only. An unknown name or a broken drawing gives a null image.
class SLV_UI_API ImageStore {
public:
    using Entry = ImageTable::Entry;

    // The store of the application's Resources folder.
    static ImageStore& shared();
    explicit ImageStore(std::filesystem::path resourcesFolder);

    const std::vector<Entry>& entries() const { return table_.entries(); }
    bool contains(std::string_view name) const;
    // The size in points; invalid for an unknown name.
    QSize pointSize(std::string_view name) const;
    // Rendered for `devicePixelRatio` (2 draws twice as many pixels per point).
    QImage image(std::string_view name, double devicePixelRatio = 1) const;
    QPixmap pixmap(std::string_view name, double devicePixelRatio = 1) const;
    // The SVG text of a row after its parameters are filled in; empty when unknown.
    std::string svgText(std::string_view name) const;

    static bool parseLine(std::string_view line, Entry& out) { return ImageTable::parseLine(line, out); }

private:
    const Entry* find(std::string_view name) const;
    std::filesystem::path folder_;
    ImageTable table_;
    mutable std::map<std::string, QImage, std::less<>> cache_;
};

} // namespace platform::ui
