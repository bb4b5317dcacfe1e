#pragma once

#include "platform/uitypes/Color.h"

#include <cstdint>

// The application's named colours. Each entry is made at its first read (from
// any thread, exactly once) and the same object is returned afterwards.
class Palette {
public:
    Palette() = delete;

    // Red, green and blue from 0 to 255, opaque. A component out of range is a
    // programming error: the program stops naming the first one (red, green, blue).
    static platform::ui::Color fromRGB(std::int64_t red, std::int64_t green, std::int64_t blue);
    // 0xRRGGBB; bits above bit 23 are ignored.
    static platform::ui::Color fromNetHex(std::int64_t netHex);

#define HEX(name, value) static const platform::ui::Color& name();
#define COMPONENTS(name, r, g, b, a) static const platform::ui::Color& name();
#define PATTERN(name, image) static const platform::ui::Color& name();
#include "app/shared/Palette.def"
#undef HEX
#undef COMPONENTS
#undef PATTERN
};
