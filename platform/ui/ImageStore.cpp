#include "platform/ui/ImageStore.h"

#include "platform/bundle/Bundle.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace platform::ui {

namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool safeName(std::string_view s)
{
    // Drawing names come from a shipped file but still stay inside the folder.
    return !s.empty() && s.find('/') == std::string_view::npos && s.find("..") == std::string_view::npos;
}

} // namespace

ImageStore& ImageStore::shared()
{
    static ImageStore store(platform::bundle::resourcesFolder().value_or(std::filesystem::path()));
    return store;
}

bool ImageStore::parseLine(std::string_view line, Entry& out)
{
    std::istringstream in {std::string(line)};
    Entry e;
    // A name with spaces is written in double quotes.
    if (!(in >> std::quoted(e.name)) || e.name.empty() || e.name.front() == '#' || !(in >> e.drawing) || !safeName(e.drawing))
        return false;
    std::string word;
    while (in >> word) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0)
            return false;
        e.parameters[word.substr(0, eq)] = word.substr(eq + 1);
    }
    if (auto it = e.parameters.find("scale"); it != e.parameters.end()) {
        try {
            e.scale = std::stod(it->second);
        } catch (...) {
            return false;
        }
        if (!(e.scale > 0 && e.scale <= 8))
            return false;
    }
    out = std::move(e);
    return true;
}

ImageStore::ImageStore(std::filesystem::path resourcesFolder) : folder_(std::move(resourcesFolder) / "images")
{
    // No Resources folder found: no images, rather than the working folder's.
    if (!folder_.is_absolute())
        return;
    std::ifstream in(folder_ / "images.table");
    std::string line;
    while (std::getline(in, line)) {
        Entry e;
        if (!parseLine(line, e))
            continue;
        if (index_.count(e.name))
            continue; // the first row of a name holds
        index_.emplace(e.name, entries_.size());
        entries_.push_back(std::move(e));
    }
}

const ImageStore::Entry* ImageStore::find(std::string_view name) const
{
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

bool ImageStore::contains(std::string_view name) const { return find(name) != nullptr; }

std::string ImageStore::svgText(std::string_view name) const
{
    const Entry* e = find(name);
    if (!e)
        return {};
    std::string svg = readFile(folder_ / (e->drawing + ".svg"));
    for (const auto& [key, value] : e->parameters) {
        const std::string token = "{" + key + "}";
        for (size_t pos = 0; (pos = svg.find(token, pos)) != std::string::npos; pos += value.size())
            svg.replace(pos, token.size(), value);
    }
    return svg;
}

QSize ImageStore::pointSize(std::string_view name) const
{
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
    const QSize points(qRound(base.width() * e->scale), qRound(base.height() * e->scale));
    QImage out(QSize(qRound(points.width() * devicePixelRatio), qRound(points.height() * devicePixelRatio)),
               QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(0, 0, out.width(), out.height()));
    }
    out.setDevicePixelRatio(devicePixelRatio);
    cache_.emplace(cacheKey, out);
    return out;
}

QPixmap ImageStore::pixmap(std::string_view name, double devicePixelRatio) const
{
    return QPixmap::fromImage(image(name, devicePixelRatio));
}

} // namespace platform::ui
