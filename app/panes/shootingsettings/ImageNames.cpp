/*
 * Builds a name in two steps: the form's own spelling or its prefix on the base, then the size
 * suffix.
 */
#include "app/panes/shootingsettings/ImageNames.h"

namespace solvane::shootingsettings {

std::string imageName(const ImageFamily& f, ImageForm form, bool view150)
{
    std::string name;
    switch (form) {
    case ImageForm::normal:
        name = f.base;
        break;
    case ImageForm::black:
        name = f.black.empty() ? "black_" + std::string(f.base) : std::string(f.black);
        break;
    case ImageForm::hover:
        name = f.hover.empty() ? "hover_" + std::string(f.base) : std::string(f.hover);
        break;
    case ImageForm::disabled:
        name = f.disabled.empty() ? "disable_" + std::string(f.base) : std::string(f.disabled);
        break;
    }
    // With base "a" and normalAndBlackAt150 false, 150 % gives "a" for normal but "hover_a_150"
    // for hover. An empty name stays empty.
    const bool ownDrawing = f.normalAndBlackAt150 || form == ImageForm::hover || form == ImageForm::disabled;
    if (view150 && ownDrawing && !name.empty())
        name += "_150";
    return name;
}

} // namespace solvane::shootingsettings
