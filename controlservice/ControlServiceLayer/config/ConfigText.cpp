#include "ConfigText.h"

#include <cctype>
#include <charconv>

namespace csl::configtext {

namespace {

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

void NumberReader::skipComma(size_t end)
{
    m_pos = end;
    if (m_pos < m_text.size() && m_text[m_pos] == ',')
        ++m_pos;
}

std::optional<size_t> NumberReader::numberStart(bool& negative, bool allowPoint) const
{
    size_t p = m_pos;
    while (p < m_text.size() && isSpace(m_text[p]))
        ++p;
    negative = false;
    if (p < m_text.size() && (m_text[p] == '+' || m_text[p] == '-'))
        negative = m_text[p++] == '-';
    // Only digits (or a point) may start the number: no "inf" or "nan".
    if (p >= m_text.size() || !(isDigit(m_text[p]) || (allowPoint && m_text[p] == '.')))
        return std::nullopt;
    return p;
}

std::optional<int32_t> NumberReader::readInt()
{
    bool negative = false;
    const auto start = numberStart(negative, false);
    if (!start)
        return std::nullopt;
    int64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(m_text.data() + *start, m_text.data() + m_text.size(), magnitude);
    const int64_t value = negative ? -magnitude : magnitude;
    if (ec != std::errc() || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    skipComma(static_cast<size_t>(end - m_text.data()));
    return static_cast<int32_t>(value);
}

std::optional<float> NumberReader::readFloat()
{
    bool negative = false;
    const auto start = numberStart(negative, true);
    if (!start)
        return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(m_text.data() + *start, m_text.data() + m_text.size(), value);
    if (ec != std::errc())
        return std::nullopt;
    skipComma(static_cast<size_t>(end - m_text.data()));
    return negative ? -value : value;
}

std::optional<std::string_view> between(std::string_view text, char open, char close, size_t from)
{
    const size_t start = text.find(open, from);
    if (start == std::string_view::npos)
        return std::nullopt;
    const size_t end = text.find(close, start + 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    return text.substr(start + 1, end - start - 1);
}

} // namespace csl::configtext
