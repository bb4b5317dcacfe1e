#pragma once
// Small readers over configuration text shared by the range-value parser:
// numbers read the way a formatted input stream reads them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace csl::configtext {

class NumberReader {
public:
    explicit NumberReader(std::string_view text) : m_text(text) {}

    // White space, an optional sign, decimal digits; one "," right after the
    // number is consumed. Nullopt (position unchanged) when no number starts
    // here or it does not fit.
    std::optional<int32_t> readInt();
    std::optional<float> readFloat();

    size_t position() const { return m_pos; }
    void seek(size_t pos) { m_pos = pos < m_text.size() ? pos : m_text.size(); }
    std::string_view rest() const { return m_text.substr(m_pos); }

private:
    // Where the digits of a number begin (after white space and a sign).
    std::optional<size_t> numberStart(bool& negative, bool allowPoint) const;
    void skipComma(size_t end);

    std::string_view m_text;
    size_t m_pos = 0;
};

// The text between the first `open` at or after `from` and the first
// `close` after that; nullopt when either is missing.
std::optional<std::string_view> between(std::string_view text, char open, char close, size_t from = 0);

} // namespace csl::configtext
