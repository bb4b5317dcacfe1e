/*
 * Counts pixel values, turns images and encodes them as PNG. The functions keep no state between
 * calls and leave the image given to them unchanged. The luma curve is built on the channel
 * counts, and writing a file is built on the in-memory encoding, so a change in histogram or
 * pngData reaches its caller too.
 */
#include "app/controls/ImageOperations.h"
#include "app/shared/AppLog.h"

#include <QBuffer>
#include <QPainter>
#include <QFile>
#include <QSaveFile>
#include <QTransform>

#include <cmath>

namespace applog = solvane::applog;

namespace ImageOperations {

Histogram histogram(const QImage& image)
{
    Histogram h;
    // A null image gives all-zero counts, from which getHistogramImageYData still makes its 256
    // entries, all 0.
    if (image.isNull())
        return h;
    // Qt's ARGB32 keeps blue first in memory on this machine; RGBA8888 puts
    // the bytes in the order the counts are named after.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* row = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x) {
            const uchar* px = row + 4 * x;
            ++h.red[px[0]];
            ++h.green[px[1]];
            ++h.blue[px[2]];
            ++h.alpha[px[3]];
        }
    }
    return h;
}

std::vector<double> getHistogramImageYData(const QImage& image)
{
    const Histogram h = histogram(image);
    std::vector<double> out;
    out.reserve(256);
    for (int i = 0; i < 256; ++i) {
        // The two steps of 0.1 scale by 0.01 together: 1000 pixels in each channel at one value
        // give 100 each, a weighted sum of 100 and an entry of 10.
        const double r = double(h.red[i]) * 0.1;
        const double g = double(h.green[i]) * 0.1;
        const double b = double(h.blue[i]) * 0.1;
        const double y = 0.299 * r + 0.587 * g + 0.114 * b;
        out.push_back(y * 0.1);
    }
    return out;
}

QImage rotated(const QImage& image, double degrees)
{
    const double rad = degrees * M_PI / 180.0;
    const double w = image.width();
    const double h = image.height();
    // The size vector is turned like a point: 400 x 300 at 90 degrees gives W = |0 - 300| = 300
    // and H = |400 + 0| = 400.
    const int W = int(std::lround(std::fabs(w * std::cos(rad) - h * std::sin(rad))));
    const int H = int(std::lround(std::fabs(w * std::sin(rad) + h * std::cos(rad))));
    QImage out(std::max(W, 0), std::max(H, 0), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // A side rounded to 0 makes a null canvas, which QPainter cannot paint on.
    if (out.isNull() || image.isNull())
        return out;
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Counter-clockwise on screen: Qt's y grows downwards, so the angle is negated.
    p.translate(W / 2.0, H / 2.0);
    p.rotate(-degrees);
    p.translate(-W / 2.0, -H / 2.0);
    // The image is centred on the canvas, so its corner may be negative before turning: in the 90
    // degree case it starts at (-50, 50).
    p.drawImage(QRectF(W / 2.0 - w / 2, H / 2.0 - h / 2, w, h), image);
    return out;
}

std::optional<QByteArray> pngData(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}

bool pngWrite(const QImage& image, const std::filesystem::path& path, WritingOptions options)
{
    // Encoding comes before any file is opened, so an image that cannot be encoded leaves an
    // existing target as it was.
    const auto data = pngData(image);
    if (!data)
        return false;
    const QString name = QString::fromStdString(path.string());
    const auto failed = [](const QFileDevice& file) {
        applog::print(file.errorString().toStdString());
        return false;
    };
    if ((unsigned(options) & unsigned(WritingOptions::atomic)) == 0) {
        QFile file(name);
        // A short write counts as failure, and the flush brings out errors of buffered bytes while
        // they can still be reported.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(*data) != data->size() || !file.flush())
            return failed(file);
        return true;
    }
    QSaveFile file(name);
    // The target is replaced only by commit; returning earlier discards the temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(*data) != data->size() || !file.commit())
        return failed(file);
    return true;
}

} // namespace ImageOperations
