/*
 * Collects text streamed to stream() and output() into lines and passes them to write(), which
 * applies the threshold and hands each to the sink, or to stderr or stdout if no sink is set.
 * Unfinished lines are kept per thread and channel, so threads do not mix their text within a
 * line. The sink slot and the writing share one lock. toSystemLog ignores the threshold but still
 * prefers the sink.
 */
#include "app/shared/AppLog.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <streambuf>

#include <syslog.h>

namespace solvane::applog {
namespace {

constexpr int kUnset = -1;
std::atomic<int> gThreshold {kUnset};

// Created on first use, so code that logs while other static objects are being built finds it
// ready.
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

// The two streams: the log's (lines at debug unless tagged) and the
// standard-output channel's (every line, empty ones too).
enum class Channel { log = 0, output = 1 };

// Lines in the making, one per thread and stream.
struct PendingLine {
    std::string text;
    Level level = Level::debug;
    bool open = false; // something was put since the last line end
};

PendingLine& pending(Channel channel)
{
    thread_local PendingLine lines[2] {{}, {{}, Level::output, false}};
    return lines[int(channel)];
}

void emitPending(Channel channel, bool atLineEnd)
{
    PendingLine& p = pending(channel);
    if (channel == Channel::log) {
        // An empty line (a leading line end) keeps the level for the text after it.
        if (p.text.empty())
            return;
        write(p.level, p.text);
        p.text.clear();
        p.level = Level::debug;
        return;
    }
    // A flush with nothing put since the last line end writes nothing.
    if (p.open || atLineEnd)
        write(Level::output, p.text);
    p.text.clear();
    p.open = false;
}

// Unbuffered: every character reaches the calling thread's pending line.
class LineBuffer : public std::streambuf {
public:
    explicit LineBuffer(Channel channel) : channel_(channel) {}
    Channel channel() const { return channel_; }

protected:
    // No put area is set, so single characters arrive here and strings in xsputn.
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
        // std::endl puts the line end and then flushes; the flush finds nothing pending, so the
        // line is written once. A flush in mid-line writes what is there as a line of its own.
        emitPending(channel_, false);
        return 0;
    }

private:
    void append(char c) const
    {
        if (c == '\n') {
            emitPending(channel_, true);
            return;
        }
        PendingLine& p = pending(channel_);
        p.text.push_back(c);
        p.open = true;
    }

    Channel channel_;
};

LineBuffer& lineBuffer()
{
    static LineBuffer buffer(Channel::log);
    return buffer;
}

LineBuffer& outputBuffer()
{
    static LineBuffer buffer(Channel::output);
    return buffer;
}

std::ostream& tag(std::ostream& out, Level level)
{
    // A tag on any other stream does nothing. On the log the level lasts for one line: emitPending
    // sets it back to debug.
    if (out.rdbuf() == &lineBuffer()) {
        emitPending(Channel::log, false); // a line left without its end stands alone
        pending(Channel::log).level = level;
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
    // A missing or unknown value gives warning; "output" is not among the accepted words.
    return value ? parseLevel(value).value_or(Level::warning) : Level::warning;
}

Level threshold()
{
    int now = gThreshold.load(std::memory_order_relaxed);
    if (now == kUnset) {
        int expected = kUnset;
        // Only the unset value is replaced, so a level stored by setThreshold in the meantime wins
        // over the environment.
        gThreshold.compare_exchange_strong(expected, int(levelFromSetting(std::getenv("SOLVANE_LOG_LEVEL"))));
        now = gThreshold.load(std::memory_order_relaxed);
    }
    return Level(now);
}

void setThreshold(Level level) { gThreshold.store(int(level)); }

// Levels rise with detail: at threshold warning (1), error (0) passes and info (2) does not.
// Output lines pass at any threshold.
bool enabled(Level level) { return level == Level::output || int(level) <= int(threshold()); }

void write(Level level, std::string_view line)
{
    if (!enabled(level))
        return;
    // The sink runs with the lock held, so it must not call write(), toSystemLog() or setSink()
    // itself: the mutex is not recursive.
    std::lock_guard hold(sinkLock());
    if (const Sink& sink = sinkSlot()) {
        sink(level, line);
        return;
    }
    if (level == Level::output) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return;
    }
    static constexpr const char* kNames[] {"error", "warning", "info", "debug"};
    std::fprintf(stderr, "Solvane [%s] %.*s\n", kNames[int(level)], int(line.size()), line.data());
}

void toSystemLog(std::string_view line, bool isError)
{
    {
        std::lock_guard hold(sinkLock());
        if (const Sink& sink = sinkSlot()) {
            sink(isError ? Level::error : Level::info, line);
            return;
        }
    }
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    syslog(isError ? LOG_ERR : LOG_NOTICE, "%.*s", static_cast<int>(line.size()), line.data());
}

// An empty sink brings back the default outputs.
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

std::ostream& output()
{
    static std::ostream out(&outputBuffer());
    return out;
}

std::ostream& err(std::ostream& out) { return tag(out, Level::error); }
std::ostream& warn(std::ostream& out) { return tag(out, Level::warning); }
std::ostream& note(std::ostream& out) { return tag(out, Level::info); }

} // namespace solvane::applog
