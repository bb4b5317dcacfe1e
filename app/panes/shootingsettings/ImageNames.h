#pragma once

#include <string>
#include <string_view>
#include <vector>

// Image names of the grid's icons. A family's four forms follow one pattern
// (base, "black_", "hover_", "disable_" before it, "_150" last); a few
// families spell some forms their own way, and those spellings are kept.
namespace solvane::shootingsettings {

enum class ImageForm { normal, black, hover, disabled };

struct ImageFamily {
    std::string_view base;
    // Empty: the pattern's name.
    std::string_view black = {};
    std::string_view hover = {};
    std::string_view disabled = {};
    // False: the normal and black forms have no 150 % drawing of their own.
    bool normalAndBlackAt150 = true;
};

// The one builder of every image name of the grid.
std::string imageName(const ImageFamily& family, ImageForm form, bool view150);

// The image every cell shows without a camera.
inline constexpr std::string_view kNoConnectionImage = "noConnection";

// Every name imageName can give for the grid's families, and the no-camera
// image: each must have its row in resources/images/images.table.
std::vector<std::string> everyImageName();

} // namespace solvane::shootingsettings
