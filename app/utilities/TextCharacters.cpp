/*
 * Converts UTF-8 to QString and lets Qt's grapheme finder mark where user-visible characters end.
 */
#include "app/utilities/TextCharacters.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace solvane::utilities {

std::size_t userCharacterCount(std::string_view text)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    std::size_t count = 0;
    // The finder starts at 0 and gives -1 past the end, so each positive boundary closes one
    // character and an empty text counts 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

std::string firstUserCharacter(std::string_view text)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? s.left(end).toStdString() : std::string();
}

} // namespace solvane::utilities
