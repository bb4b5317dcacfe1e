#include "app/options/NameFieldFilter.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace solvane::options {

namespace {

// One UTF-8 character at `i`: its code point and length; none when malformed.
std::optional<std::pair<char32_t, std::size_t>> decode(std::string_view s, std::size_t i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size())
        return std::nullopt;
    char32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return std::pair {cp, n};
}

bool forbidden(char32_t c)
{
    constexpr char32_t kForbidden[] = {U'/', U'*', U'"', U':', U'\\', U'?', U'<', U'>', U'\u201C', U'\u201D', U'|', U'.'};
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return true;
    return std::find(std::begin(kForbidden), std::end(kForbidden), c) != std::end(kForbidden);
}

} // namespace

std::string withoutForbidden(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto ch = decode(text, i);
        if (!ch) {
            ++i;
            continue;
        }
        if (!forbidden(ch->first))
            out.append(text.substr(i, ch->second));
        i += ch->second;
    }
    return out;
}

std::string filterNamePart(std::string_view text, std::size_t* visited)
{
    // The limit counts characters as the user sees them: a mark or a joined
    // emoji that belongs to the last character kept stays with it. One walk
    // over the boundaries: a paste of many marks must not cost their square.
    std::string out = withoutForbidden(text);
    const QString s = QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    std::size_t count = 0;
    qsizetype at = 0;
    for (qsizetype next; count < kPrefixSuffixMaxLength && (next = finder.toNextBoundary()) > 0; at = next) {
        ++count;
        if (visited)
            *visited += static_cast<std::size_t>(next - at);
    }
    if (count == kPrefixSuffixMaxLength && at < s.size())
        out = s.left(at).toStdString();
    return out;
}

void applyEmptyNameRule(bool ruleAddsNothing, std::string& prefix, const std::string& suffix)
{
    if (ruleAddsNothing && prefix.empty() && suffix.empty())
        prefix = "Img";
}

StartNumber filterStartNumber(std::string_view text, int digits)
{
    StartNumber out {{}, digits};
    for (char c : text)
        if (c >= '0' && c <= '9')
            out.text += c;
    // Past eight digits the text keeps as many as the count, which a file
    // can hold above eight.
    if (out.text.size() > kStartNumberMaxLength)
        out.text.resize(std::min(out.text.size(), static_cast<std::size_t>(std::max(digits, 0))));
    const int length = static_cast<int>(out.text.size());
    if (length >= 2 && length <= static_cast<int>(kStartNumberMaxLength) && digits < length)
        out.digits = length;
    return out;
}

std::string shortenStartNumber(const std::string& text, int digits)
{
    if (digits < 0 || text.size() <= static_cast<std::size_t>(digits))
        return text;
    return text.substr(text.size() - static_cast<std::size_t>(digits));
}

} // namespace solvane::options
