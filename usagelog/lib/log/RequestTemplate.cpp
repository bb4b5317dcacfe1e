#include "RequestTemplate.h"

#include <cstdio>

namespace usagelog {

std::string fillTemplate(std::string_view templ, const std::vector<SlotValue>& values)
{
    std::string out;
    std::size_t slot = 0;
    std::size_t start = 0;
    for (std::size_t mark = templ.find('%'); mark != std::string_view::npos; mark = templ.find('%', start), ++slot) {
        out.append(templ.substr(start, mark - start));
        start = mark + 1;
        if (slot >= values.size())
            continue;
        const std::string& text = values[slot].text;
        const std::string_view value(text.c_str()); // up to the first NUL
        if (values[slot].form == SlotForm::AsIs) {
            out.append(value);
            continue;
        }
        for (char c : value) {
            switch (c) {
            case '"': out += "&quot;"; break;
            case '&': out += "&amp;"; break;
            case '\'': out += "&apos;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
            }
        }
    }
    return out;
}

void ltoa_s(long value, char* destination)
{
    if (!destination || value < 0 || value > 99999999999L)
        return;
    std::snprintf(destination, 12, "%ld", value);
}

} // namespace usagelog
