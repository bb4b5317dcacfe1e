#pragma once


#include <string>

namespace platform::ui {

// A colour as AppKit code names it: red, green, blue and alpha from 0 to 1,
// or a pattern that tiles a named image of the application.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    std::string patternImage; // not empty: a pattern colour

    bool isPattern() const { return !patternImage.empty(); }
    friend bool operator==(const Color&, const Color&) = default;

    static Color components(double r, double g, double b, double a = 1) { return {r, g, b, a, {}}; }
    static Color pattern(std::string imageName) { return {0, 0, 0, 1, std::move(imageName)}; }
};

} // namespace platform::ui
