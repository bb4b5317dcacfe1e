#include "app/shared/Palette.h"
#include "app/shared/AppLog.h"

#include <cstdio>
#include <cstdlib>

using platform::ui::Color;

Color Palette::fromRGB(std::int64_t red, std::int64_t green, std::int64_t blue)
{
    auto check = [](std::int64_t v, const char* message) {
        if (v < 0 || v > 255) {
            solvane::applog::error(message);
            std::abort();
        }
    };
    check(red, "Invalid red component");
    check(green, "Invalid green component");
    check(blue, "Invalid blue component");
    return Color::components(double(red) / 255.0, double(green) / 255.0, double(blue) / 255.0, 1.0);
}

Color Palette::fromNetHex(std::int64_t netHex)
{
    return fromRGB((netHex >> 16) & 0xFF, (netHex >> 8) & 0xFF, netHex & 0xFF);
}

#define HEX(name, value)                                \
    const Color& Palette::name()                        \
    {                                                   \
        static const Color c = fromNetHex(value);       \
        return c;                                       \
    }
#define COMPONENTS(name, r, g, b, a)                    \
    const Color& Palette::name()                        \
    {                                                   \
        static const Color c = Color::components(r, g, b, a); \
        return c;                                       \
    }
#define PATTERN(name, image)                            \
    const Color& Palette::name()                        \
    {                                                   \
        static const Color c = Color::pattern(image);   \
        return c;                                       \
    }
#include "app/shared/Palette.def"
#undef HEX
#undef COMPONENTS
#undef PATTERN
