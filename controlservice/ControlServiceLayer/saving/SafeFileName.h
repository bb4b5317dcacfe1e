#pragma once
// Names that come from a camera, made safe before they touch a path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace csl {

inline constexpr size_t kMaxBaseNameBytes = 200;

// A base name: no '/', no control characters, no leading dots (so neither
// "." nor ".." nor a hidden file), at most `maxBytes` bytes. Empty when
// nothing usable is left.
std::string safeBaseName(std::string_view name, size_t maxBytes = kMaxBaseNameBytes);

// The text of a fixed-size field, never read past its end.
std::string boundedText(const char* field, size_t fieldSize);

// ".jpg", ".tif", ".hvr", ".hif", ".qzw" or ".dat" by file data type.
const char* extensionForFileDataType(uint32_t fileDataType);

} // namespace csl
