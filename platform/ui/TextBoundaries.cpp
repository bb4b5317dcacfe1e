/*
 * Splits text at the grapheme boundaries Qt finds; empty text gives an empty list.
 */
#include "platform/ui/TextBoundaries.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace platform::ui {

std::vector<std::string> graphemes(std::string_view utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    std::vector<std::string> out;
    qsizetype start = 0;
    // Boundaries count the QString's UTF-16 units, not bytes, so each piece is cut from text and
    // then converted back.
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        out.push_back(text.mid(start, next - start).toStdString());
        start = next;
    }
    return out;
}

} // namespace platform::ui
