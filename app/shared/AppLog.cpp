#include "app/shared/AppLog.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <streambuf>

namespace solvane::applog {
namespace {

constexpr int kUnset = -1;
std::atomic<int> gThreshold {kUnset};

std::mutex& sinkLock()
{
    static std::mutex lock;
    return lock;
}

Sink& sinkSlot()
{
    static Sink sink;
    return sink;
}

// Lines in the making, one per thread.
struct PendingLine {
    std::string text;
    Level level = Level::debug;
};

PendingLine& pending()
{
    thread_local PendingLine line;
    return line;
}

void emitPending()
{
    // An empty line (a leading line end) keeps the level for the text after it.
    PendingLine& p = pending();
    if (p.text.empty())
        return;
    write(p.level, p.text);
    p.text.clear();
    p.level = Level::debug;
}

// Unbuffered: every character reaches the calling thread's pending line.
class LineBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        append(traits_type::to_char_type(c));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        for (std::streamsize i = 0; i < n; ++i)
            append(s[i]);
        return n;
    }
    int sync() override
    {
        emitPending();
        return 0;
    }

private:
    static void append(char c)
    {
        if (c == '\n')
            emitPending();
        else
            pending().text.push_back(c);
    }
};

LineBuffer& lineBuffer()
{
    static LineBuffer buffer;
    return buffer;
}

std::ostream& tag(std::ostream& out, Level level)
{
    if (out.rdbuf() == &lineBuffer()) {
        emitPending(); // a line left without its end stands alone
        pending().level = level;
    }
    return out;
}

} // namespace

std::optional<Level> parseLevel(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "error")
        return Level::error;
    if (lower == "warning")
        return Level::warning;
    if (lower == "info")
        return Level::info;
    if (lower == "debug")
        return Level::debug;
    return std::nullopt;
}

Level levelFromSetting(const char* value)
{
    return value ? parseLevel(value).value_or(Level::warning) : Level::warning;
}

Level threshold()
{
    int now = gThreshold.load(std::memory_order_relaxed);
    if (now == kUnset) {
        int expected = kUnset;
        gThreshold.compare_exchange_strong(expected, int(levelFromSetting(std::getenv("SOLVANE_LOG_LEVEL"))));
        now = gThreshold.load(std::memory_order_relaxed);
    }
    return Level(now);
}

void setThreshold(Level level) { gThreshold.store(int(level)); }

bool enabled(Level level) { return int(level) <= int(threshold()); }

void write(Level level, std::string_view line)
{
    if (!enabled(level))
        return;
    std::lock_guard hold(sinkLock());
    if (const Sink& sink = sinkSlot()) {
        sink(level, line);
        return;
    }
    static constexpr const char* kNames[] {"error", "warning", "info", "debug"};
    std::fprintf(stderr, "Solvane [%s] %.*s\n", kNames[int(level)], int(line.size()), line.data());
}

void setSink(Sink sink)
{
    std::lock_guard hold(sinkLock());
    sinkSlot() = std::move(sink);
}

std::ostream& stream()
{
    static std::ostream out(&lineBuffer());
    return out;
}

std::ostream& err(std::ostream& out) { return tag(out, Level::error); }
std::ostream& warn(std::ostream& out) { return tag(out, Level::warning); }
std::ostream& note(std::ostream& out) { return tag(out, Level::info); }

} // namespace solvane::applog
