#pragma once

// The version texts of a record: the dotted form kept in the store ("1.2.3")
// and the compact form of the version-2 C record ("123 ").
#include <string>

namespace PRQRecVersion {

// Rewrites a text of three or four bytes into "%d.%d.%d" of its first three
// bytes, each less '0' (the compact "123" gives "1.2.3"); other lengths stay.
void NormalizeVersion(std::string& version);

// Cuts the text at its first two dots: before the first, between the first
// and the second, everything after the second. Parts no dot reaches are empty.
void SplitVersion(const std::string& version, std::string& part1, std::string& part2,
                  std::string& part3);

// The compact form of a dotted text: three characters, '0' plus each part's
// number, and a blank.
std::string CompactVersion(const std::string& version);

}  // namespace PRQRecVersion
