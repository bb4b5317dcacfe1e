#include "ReplyDocument.h"

#include <cstdint>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80;
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one reference after '&' up to ';'. False for anything unknown.
bool decodeReference(std::string_view text, std::size_t& at, std::string& out)
{
    const std::size_t end = text.find(';', at);
    if (end == std::string_view::npos || end - at > 10)
        return false;
    const std::string_view name = text.substr(at, end - at);
    at = end + 1;
    if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "amp") out += '&';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty())
            return false;
        std::uint32_t cp = 0;
        for (char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0)
                return false;
            cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
            if (cp > 0x10FFFF)
                return false;
        }
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        appendUtf8(out, cp);
    } else {
        return false;
    }
    return true;
}

} // namespace

std::optional<ReplyDocument> ReplyDocument::parse(std::string_view text)
{
    ReplyDocument document;
    struct Open {
        std::string name;
        std::size_t index;
    };
    std::vector<Open> open;
    bool rootSeen = false;
    std::size_t at = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;

    auto skipPast = [&](std::string_view marker) {
        const std::size_t end = text.find(marker, at);
        if (end == std::string_view::npos)
            return false;
        at = end + marker.size();
        return true;
    };
    auto appendText = [&](const std::string& piece) {
        if (!open.empty())
            document.elements_[open.back().index].text += piece;
    };

    while (at < text.size()) {
        const char c = text[at];
        if (c != '<') {
            if (open.empty()) {
                if (!isSpace(c))
                    return std::nullopt;
                ++at;
                continue;
            }
            std::string piece;
            while (at < text.size() && text[at] != '<') {
                if (text[at] == '&') {
                    ++at;
                    if (!decodeReference(text, at, piece))
                        return std::nullopt;
                } else {
                    piece += text[at++];
                }
            }
            appendText(piece);
            continue;
        }
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<?")) {
            if (!skipPast("?>"))
                return std::nullopt;
        } else if (rest.starts_with("<!--")) {
            at += 4;
            if (!skipPast("-->"))
                return std::nullopt;
        } else if (rest.starts_with("<![CDATA[")) {
            if (open.empty())
                return std::nullopt;
            at += 9;
            const std::size_t end = text.find("]]>", at);
            if (end == std::string_view::npos)
                return std::nullopt;
            appendText(std::string(text.substr(at, end - at)));
            at = end + 3;
        } else if (rest.starts_with("<!")) {
            return std::nullopt; // no document type declarations
        } else if (rest.starts_with("</")) {
            at += 2;
            const std::size_t start = at;
            while (at < text.size() && isNameChar(text[at]))
                ++at;
            const std::string_view name = text.substr(start, at - start);
            while (at < text.size() && isSpace(text[at]))
                ++at;
            if (open.empty() || name != open.back().name || at >= text.size() || text[at] != '>')
                return std::nullopt;
            ++at;
            const Open closed = open.back();
            open.pop_back();
            if (!open.empty())
                document.elements_[open.back().index].text += document.elements_[closed.index].text;
        } else {
            ++at;
            if (at >= text.size() || !isNameStart(text[at]))
                return std::nullopt;
            const std::size_t start = at;
            while (at < text.size() && isNameChar(text[at]))
                ++at;
            std::string name(text.substr(start, at - start));
            // Attributes are checked for form and otherwise ignored.
            bool empty = false;
            for (;;) {
                const std::size_t before = at;
                while (at < text.size() && isSpace(text[at]))
                    ++at;
                if (at >= text.size())
                    return std::nullopt;
                if (text[at] == '>') {
                    ++at;
                    break;
                }
                if (text.substr(at, 2) == "/>") {
                    at += 2;
                    empty = true;
                    break;
                }
                if (before == at || !isNameStart(text[at]))
                    return std::nullopt;
                while (at < text.size() && isNameChar(text[at]))
                    ++at;
                while (at < text.size() && isSpace(text[at]))
                    ++at;
                if (at >= text.size() || text[at] != '=')
                    return std::nullopt;
                ++at;
                while (at < text.size() && isSpace(text[at]))
                    ++at;
                if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
                    return std::nullopt;
                const char quote = text[at++];
                const std::size_t close = text.find(quote, at);
                if (close == std::string_view::npos || text.substr(at, close - at).find('<') != std::string_view::npos)
                    return std::nullopt;
                at = close + 1;
            }
            if (open.empty() && rootSeen)
                return std::nullopt; // a second root
            if (open.size() >= kMaxDepth || document.elements_.size() >= kMaxElements)
                return std::nullopt;
            rootSeen = true;
            const std::string parent = open.empty() ? std::string() : document.elements_[open.back().index].path;
            document.elements_.push_back({parent + "/" + name, {}});
            if (!empty)
                open.push_back({std::move(name), document.elements_.size() - 1});
        }
    }
    if (!rootSeen || !open.empty())
        return std::nullopt;
    return document;
}

std::vector<std::string> ReplyDocument::select(std::string_view path) const
{
    std::vector<std::string> found;
    for (const Element& element : elements_) {
        if (element.path == path)
            found.push_back(element.text);
    }
    return found;
}
