#include "RecVersion.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace PRQRecVersion {
namespace {

// The part read as atoi would, kept in range so the arithmetic stays defined.
long partNumber(const std::string& part)
{
    long value = std::strtol(part.c_str(), nullptr, 10);
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value;
}

}  // namespace

void NormalizeVersion(std::string& version)
{
    // The compact form "123" (with one byte of padding, "123 ") becomes
    // "1.2.3". Every text of that length takes the same arithmetic, so the
    // stored records read as they always have: "1.2" gives "1.-2.2".
    if (version.size() != 3 && version.size() != 4)
        return;
    std::string dotted;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            dotted += '.';
        dotted += std::to_string(static_cast<signed char>(version[static_cast<std::size_t>(i)]) - '0');
    }
    version = dotted;
}

void SplitVersion(const std::string& version, std::string& part1, std::string& part2,
                  std::string& part3)
{
    part1.clear();
    part2.clear();
    part3.clear();
    const size_t first = version.find('.');
    if (first == std::string::npos)
        return;
    part1 = version.substr(0, first);
    const size_t second = version.find('.', first + 1);
    if (second == std::string::npos)
        return;
    part2 = version.substr(first + 1, second - first - 1);
    part3 = version.substr(second + 1);
}

std::string CompactVersion(const std::string& version)
{
    std::string parts[3];
    SplitVersion(version, parts[0], parts[1], parts[2]);
    std::string compact;
    for (const std::string& part : parts)
        compact += static_cast<char>(static_cast<unsigned char>(partNumber(part) + '0'));
    compact += ' ';
    return compact;
}

}  // namespace PRQRecVersion
