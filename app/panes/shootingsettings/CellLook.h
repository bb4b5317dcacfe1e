#pragma once

#include "app/panes/shootingsettings/GridLayout.h"

#include "platform/uitypes/Color.h"

#include <string>

// Everything a grid cell's button shows, as the builder decided it. Every
// build starts from these defaults, so a button used for another cell keeps
// nothing of its earlier look.
namespace solvane::shootingsettings {

enum class ImagePosition { none, only, above, below };
enum class TitleWeight { medium, semibold };

// The pane's properties that keep a cell's button for the menu shortcuts.
enum class ShortcutButton {
    none, exposure, shutterSpeed, aperture, iSO, exposureCompensation, aELock, releaseMode, flashCompensation,
};

struct CellLook {
    CellId cell = CellId::NoCode;
    int section = 0;
    int item = 0;

    std::string toolTip;

    // The title: one part (sizes already 5 points larger at 150 %) or two,
    // the second directly after the first, each in its own size.
    std::string first;
    double firstSize = 16;
    std::string second;
    double secondSize = 16;
    TitleWeight weight = TitleWeight::medium;
    double lineSpace = 7;
    bool leftAligned = false;
    platform::ui::Color titleColor = platform::ui::Color::components(200 / 255.0, 200 / 255.0, 200 / 255.0);
    platform::ui::Color alternateColor = platform::ui::Color::components(0x19 / 255.0, 0x19 / 255.0, 0x19 / 255.0);

    ImagePosition imagePosition = ImagePosition::none;
    std::string image;
    std::string originalImage;
    std::string currentImage;
    std::string hoverImage;
    bool hoverImageChange = false;

    double textPaddingTop = 0;
    double textPaddingLeft = 0;
    double imagePaddingTop = 0;

    bool enabled = false;
    // The tail's look: the selected cell is on, drawn in the primary yellow.
    bool on = false;
    platform::ui::Color background = platform::ui::Color::components(0x56 / 255.0, 0x56 / 255.0, 0x56 / 255.0);
    bool takesFocus = false;
    bool focusRing = true;

    ShortcutButton shortcut = ShortcutButton::none;

    std::string title() const { return first + second; }
    bool operator==(const CellLook&) const = default;
};

} // namespace solvane::shootingsettings
