#pragma once

// Writes pictures of widgets and images under build/screens/ for people to
// look at; nothing compares them. A widget saved is also checked to fit the
// desktop (FitCheck.h): the test fails with each fault.

#include "FitCheck.h"

#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace screens {

inline std::filesystem::path folder()
{
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    std::filesystem::path dir = stage ? std::filesystem::path(stage).parent_path() / "screens"
                                      : std::filesystem::temp_directory_path() / "solvane-screens";
    std::filesystem::create_directories(dir);
    return dir;
}

inline bool save(const QImage& image, const std::string& name)
{
    return image.save(QString::fromStdString((folder() / (name + ".png")).string()), "PNG");
}

// The widget as drawn on a screen of `devicePixelRatio`, on its window colour.
inline QImage grab(QWidget& w, double devicePixelRatio = 1.0)
{
    // What showing the widget queued (its children's polish and layout
    // requests) runs first: the picture is of the window as it paints.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    w.ensurePolished();
    if (!w.testAttribute(Qt::WA_Resized))
        w.adjustSize();
    if (w.layout())
        w.layout()->activate();
    QImage image(w.size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(w.palette().color(QPalette::Window));
    QPainter p(&image);
    w.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

inline bool save(QWidget& w, const std::string& name, double devicePixelRatio = 1.0)
{
    const bool saved = save(grab(w, devicePixelRatio), name);
    expectFits(w, name);
    return saved;
}

} // namespace screens
