#include "RecVersion.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace PRQRecVersion {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The part read as atoi would, kept in range so the arithmetic stays defined.
long partNumber(const std::string& part)
{
    long value = std::strtol(part.c_str(), nullptr, 10);
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value;
}

}  // namespace

void NormalizeVersion(std::string& version)
{
    // Only the compact form is rewritten: dotted texts such as "1.2" or "10.1"
    // have the same lengths and would be turned into nonsense.
    if (version.size() != 3 && version.size() != 4)
        return;
    if (!isDigit(version[0]) || !isDigit(version[1]) || !isDigit(version[2]))
        return;
    std::string dotted;
    dotted += version[0];
    dotted += '.';
    dotted += version[1];
    dotted += '.';
    dotted += version[2];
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
