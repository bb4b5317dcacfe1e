#pragma once
// Levels and categories of the module log's lines ("%d %d ..." at the start
// of every format), shared by the layer's writers and the log file.

namespace csl {

inline constexpr int kLogLevelError = 1;
inline constexpr int kLogLevelInfo = 2;
inline constexpr int kLogCategoryWarning = 1;
inline constexpr int kLogCategoryError = 2;
inline constexpr int kLogCategoryDevice = 3;
inline constexpr int kLogCategorySystem = 4;
inline constexpr int kLogCategoryStep = 5;
inline constexpr int kLogCategoryInfo = 6;
inline constexpr int kLogCategoryCommand = 7;
inline constexpr int kLogCategoryDebug = 8;

} // namespace csl
