#pragma once
// The process-wide table from resource identifier to the English text of a
// capability description or value name. The texts are constants of the
// library; the table only becomes visible once it has been filled, which the
// module does each time its module object is opened.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

struct CapName {
    uint32_t id;
    const char* text;
};

inline constexpr char kResourceStringNotFound[] = "Resource String not found";

class CapNameTable {
public:
    // The one table that every resource manager of the process reads.
    static CapNameTable& shared();

    // Every (identifier, text) pair compiled into the library, ascending.
    static std::span<const CapName> entries();

    // Makes all entries visible. Repeating it changes nothing.
    void fill();

    // The text of the identifier, or null when it has no entry (or the
    // table is not filled yet).
    const char* find(uint32_t id) const;

    // Number of entries the table holds now.
    std::size_t size() const;

    // Copies the identifier's text, or kResourceStringNotFound, with its NUL
    // into buffer. Never writes more than size bytes: a text that does not
    // fit is shortened to size - 1 characters. False only when not even the
    // NUL fits (null buffer or size 0).
    bool loadString(uint32_t id, char* buffer, uint32_t size) const;

private:
    std::atomic<bool> m_filled{false};
};
