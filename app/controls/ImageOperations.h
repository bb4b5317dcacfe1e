#pragma once

#include <QImage>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// Histograms, rotation and PNG output of images.
namespace ImageOperations {

using ChannelHistogram = std::array<std::uint64_t, 256>;
struct Histogram {
    ChannelHistogram red {};
    ChannelHistogram green {};
    ChannelHistogram blue {};
    ChannelHistogram alpha {};
};

// Counts of the first, second, third and fourth byte of every pixel, the
// pixels taken as red, green, blue and alpha bytes in memory order.
Histogram histogram(const QImage& image);
// 256 entries: 0.01 × (0.299 R[i] + 0.587 G[i] + 0.114 B[i]).
std::vector<double> getHistogramImageYData(const QImage& image);
// A copy turned by `degrees` about its centre, counter-clockwise for positive
// angles, on a canvas the size of the turned size vector.
QImage rotated(const QImage& image, double degrees);
std::optional<QByteArray> pngData(const QImage& image);
// How pngWrite writes: atomically through a temporary file renamed over the
// target, or (none) straight into the file.
enum class WritingOptions : unsigned { none = 0, atomic = 1 };
// Writes the PNG encoding to `path`. False on failure, after printing the
// reason on standard output.
bool pngWrite(const QImage& image, const std::filesystem::path& path, WritingOptions options = WritingOptions::atomic);

} // namespace ImageOperations
