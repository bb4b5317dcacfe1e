#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>

// Coefficients of an RGB to Y, Cb, Cr conversion: rows Y, Cb, Cr; within a
// row the weights of red, green and blue. No offset is added.
struct YCbCrFromRGBParams {
    double y[3];
    double cb[3];
    double cr[3];
};
extern const YCbCrFromRGBParams YCbCrFromRGBParamsITURBT601;

// Each output given receives its value, cut toward zero.
void GetYCbCrFromRGB(std::uint16_t* y, std::int16_t* cb, std::int16_t* cr, std::uint8_t red, std::uint8_t green,
                     std::uint8_t blue, const YCbCrFromRGBParams* params);

// The highlight overlay of live view: the blend pattern where a pixel's luma
// reaches the threshold, transparent elsewhere.
class LVGraphicUtilities {
public:
    static constexpr std::int64_t yAcceptableValueMax() { return 255; }
    // 255 marks a pixel whose luma reaches `threshold` (255 when outside 0 to 255).
    static QImage createMask(const QImage& frame, std::int64_t threshold);
    QImage createMaskImageWithJpegData(const QImage& frame) const;
    // Main thread: the pattern comes from the image store.
    QImage createMaskImageWithJpegData(const QImage& frame, std::int64_t yValueOver) const;

    // The same overlay cut to `at`, the smallest rectangle of the frame that
    // holds every marked pixel (a null image and an empty rectangle: none
    // marked), with `pattern` stretched over the whole frame. Any thread.
    // `canvas`, when given, makes the image of the rectangle's size (in
    // 4-byte premultiplied pixels; every pixel is written).
    struct CutOverlay {
        QImage image;
        QRect at;
    };
    using Canvas = std::function<QImage(QSize)>;
    static CutOverlay createCutMaskImage(const QImage& frame, std::int64_t yValueOver, const QImage& pattern,
                                         const Canvas& canvas = {});
};
