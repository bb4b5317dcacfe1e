/*
 * Turns an image name into a rendered picture: the table row gives a drawing and parameters,
 * svgText fills these into the SVG, and image renders it and keeps the result in cache_. Both
 * pixmap and pointSize go through image, so they share that cache. The const methods fill it
 * without a lock, and nothing here empties it.
 */
#include "platform/ui/ImageStore.h"

#include "platform/bundle/Bundle.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform::ui {

namespace {

// A file that cannot be opened yields an empty string, which image later reports as a drawing that
// does not render.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

ImageStore& ImageStore::shared()
{
    static ImageStore store(platform::bundle::resourcesFolder().value_or(std::filesystem::path()));
    return store;
}

ImageStore::ImageStore(std::filesystem::path resourcesFolder) : folder_(std::move(resourcesFolder) / "images")
{
    // No Resources folder found: no images, rather than the working folder's.
    if (folder_.is_absolute())
        table_ = ImageTable(folder_);
}

const ImageStore::Entry* ImageStore::find(std::string_view name) const { return table_.find(name); }

bool ImageStore::contains(std::string_view name) const { return find(name) != nullptr; }

std::string ImageStore::svgText(std::string_view name) const
{
    const Entry* e = find(name);
    if (!e)
        return {};
    std::string svg = readFile(folder_ / (e->drawing + ".svg"));
    for (const auto& [key, value] : e->parameters) {
        const std::string token = "{" + key + "}";
        // The search resumes behind the inserted text, so a value that contains its own token
        // cannot loop forever.
        for (size_t pos = 0; (pos = svg.find(token, pos)) != std::string::npos; pos += value.size())
            svg.replace(pos, token.size(), value);
    }
    return svg;
}

QSize ImageStore::pointSize(std::string_view name) const
{
    // Asked first so that an unknown name returns quietly, without the message image prints.
    if (!find(name))
        return {};
    // Views ask for the size on every paint (a live-view meter on every
    // frame): it comes from the kept rendering at one pixel a point rather
    // than from reading and parsing the drawing again.
    const QImage points = image(name, 1);
    return points.isNull() ? QSize() : points.size();
}

QImage ImageStore::image(std::string_view name, double devicePixelRatio) const
{
    const std::string cacheKey = std::string(name) + "@" + std::to_string(devicePixelRatio);
    if (auto it = cache_.find(cacheKey); it != cache_.end())
        return it->second;
    const Entry* e = find(name);
    if (!e) {
        std::fprintf(stderr, "image \"%.*s\" is not in the image table\n", int(name.size()), name.data());
        return {};
    }
    QSvgRenderer renderer(QByteArray::fromStdString(svgText(name)));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "image \"%.*s\": drawing \"%s\" does not render\n", int(name.size()), name.data(),
                     e->drawing.c_str());
        return {};
    }
    const QSize base = renderer.defaultSize();
    // Rounded to whole points before pixels: 15 wide at scale 1.5 gives 23 points, hence 46 pixels
    // at ratio 2, not 45.
    const QSize points(qRound(base.width() * e->scale), qRound(base.height() * e->scale));
    QImage out(QSize(qRound(points.width() * devicePixelRatio), qRound(points.height() * devicePixelRatio)),
               QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(0, 0, out.width(), out.height()));
    }
    // Set only after painting: earlier, the painter would scale by the ratio too, and the
    // pixel-sized rectangle would overshoot the image.
    out.setDevicePixelRatio(devicePixelRatio);
    cache_.emplace(cacheKey, out);
    return out;
}

QPixmap ImageStore::pixmap(std::string_view name, double devicePixelRatio) const
{
    return QPixmap::fromImage(image(name, devicePixelRatio));
}

} // namespace platform::ui
