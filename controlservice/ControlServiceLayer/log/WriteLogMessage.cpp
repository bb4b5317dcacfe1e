/*
 * Turns a printf-style format and its arguments into one finished line and appends it to the
 * shared log. checkPrefix vets the five leading conversions, formatLogLine makes the line head
 * from their arguments, and the rest of the format is walked one conversion at a time:
 * parseConversion reads the directive, appendConversion fetches the matching argument. Both
 * advance the same va_list, so arguments must be read in format order and with their exact types.
 */
#include "WriteLogMessage.h"

#include "CHVLogFileReadWrite.h"

#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace csl {

namespace {

constexpr const char* kNoString = " No String Found";
constexpr const char* kTooLong = " String too long.";

// One conversion of a format: what lies between '%' and the conversion
// character, and how to read its argument.
struct Conversion {
    std::string directive;    // "%" flags width precision (stars resolved), no length
    char letter = 0;
    int longs = 0;         // 1 "l", 2 "ll"/"q"/"j", 3 "z"/"t", -1 "L"
    bool valid = false;
    const char* next = nullptr;
};

// p points at the '%'. args is taken by reference because a '*' consumes an int here, ahead of the
// value itself: "%*d" with 5 yields the directive "%5", and the value is the next argument.
Conversion parseConversion(const char* p, va_list& args)
{
    Conversion c;
    c.directive = "%";
    ++p;  // '%'
    while (*p && std::strchr("-+ #0", *p))
        c.directive += *p++;
    const auto number = [&](void) {
        if (*p == '*') {
            c.directive += std::to_string(va_arg(args, int));
            ++p;
            return;
        }
        while (*p >= '0' && *p <= '9')
            c.directive += *p++;
    };
    number();
    if (*p == '.') {
        c.directive += *p++;
        number();
    }
    // h and hh are dropped, since a short or char argument arrives promoted to int.
    if (*p == 'h') {
        ++p;
        if (*p == 'h')
            ++p;
    } else if (*p == 'l') {
        ++p;
        c.longs = 1;
        if (*p == 'l') {
            ++p;
            c.longs = 2;
        }
    } else if (*p == 'q' || *p == 'j') {
        ++p;
        c.longs = 2;
    } else if (*p == 'z' || *p == 't') {
        ++p;
        c.longs = 3;
    } else if (*p == 'L') {
        ++p;
        c.longs = -1;
    }
    c.letter = *p;
    // The zero test matters because strchr also finds the terminator of its string. Letters
    // outside the set, such as 'n', are refused.
    c.valid = c.letter != 0 && std::strchr("diuxXocsfFeEgGaAp%", c.letter) != nullptr;
    // Stays on the terminator when the format ends inside a conversion, so the scan cannot run
    // past the end.
    c.next = c.letter ? p + 1 : p;
    return c;
}

template <typename T>
std::string render(const std::string& directive, char letter, T value)
{
    char buffer[kLogLineCapacity];
    const std::string fmt = directive + letter;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(buffer, sizeof buffer, fmt.c_str(), value);
#pragma GCC diagnostic pop
    return buffer;
}

// Reads the argument of `c` and renders it; nullopt-like empty `ok` when the
// conversion cannot be read safely.
bool appendConversion(std::string& line, const Conversion& c, va_list& args)
{
    switch (c.letter) {
    case '%':
        line += '%';
        return true;
    case 's': {
        const char* text = va_arg(args, const char*);
        if (text == nullptr) {
            // The argument has been consumed even when it is null, so later conversions stay in
            // step.
            line += kNoString;
            return true;
        }
        const std::string rendered = render(c.directive, 's', text);
        // Counts the separating space too: 1500 characters so far plus 1 plus 600 make 2101, which
        // is not below 2048, so the notice takes the string's place and the line goes on with the
        // next conversion.
        if (line.size() + 1 + rendered.size() >= kLogLineCapacity) {
            line += kTooLong;
            return true;
        }
        line += ' ';
        line += rendered;
        return true;
    }
    case 'c':
        line += ' ';
        line += render(c.directive, 'c', va_arg(args, int));
        return true;
    case 'p':
        line += ' ';
        line += render(c.directive, 'p', va_arg(args, void*));
        return true;
    case 'd':
    case 'i':
        line += ' ';
        if (c.longs == 1)
            line += render(c.directive + "l", c.letter, va_arg(args, long));
        else if (c.longs == 2)
            line += render(c.directive + "ll", c.letter, va_arg(args, long long));
        else if (c.longs == 3)
            line += render(c.directive + "z", c.letter, va_arg(args, ssize_t));
        else
            line += render(c.directive, c.letter, va_arg(args, int));
        return true;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        line += ' ';
        if (c.longs == 1)
            line += render(c.directive + "l", c.letter, va_arg(args, unsigned long));
        else if (c.longs == 2)
            line += render(c.directive + "ll", c.letter, va_arg(args, unsigned long long));
        else if (c.longs == 3)
            line += render(c.directive + "z", c.letter, va_arg(args, size_t));
        else
            line += render(c.directive, c.letter, va_arg(args, unsigned));
        return true;
    default:  // floating point
        line += ' ';
        // Without L the argument is a double, also for "%lf".
        if (c.longs == -1)
            line += render(c.directive + "L", c.letter, va_arg(args, long double));
        else
            line += render(c.directive, c.letter, va_arg(args, double));
        return true;
    }
}

const char* baseName(const char* path)
{
    if (path == nullptr)
        return "No String Found";
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The five leading conversions must be exactly d, d, s, s, d: anything else
// would read arguments of the wrong type.
const char* checkPrefix(const char* format)
{
    static constexpr char kExpected[] = {'d', 'd', 's', 's', 'd'};
    const char* p = format;
    for (char expected : kExpected) {
        // Text between the five conversions is passed over and does not reach the line. Flags and
        // widths are refused: in "%5d" the character after '%' is '5', not 'd'.
        p = std::strchr(p, '%');
        if (p == nullptr || p[1] != expected)
            return nullptr;
        p += 2;
    }
    return p;
}

} // namespace

const char* logCategoryName(int category)
{
    static constexpr const char* kNames[] = {"WARNING", "ERROR", "DEVICE", "SYSTEM",
                                             "STEP",    "INFO",  "COMMAND", "DEBUG"};
    return category >= 1 && category <= 8 ? kNames[category - 1] : "";
}

bool formatLogLine(LogLine& out, const char* format, va_list args)
{
    if (format == nullptr)
        return false;
    const char* rest = checkPrefix(format);
    if (rest == nullptr)
        return false;
    // Reading from a copy leaves the caller's list where it was. It is made after both early
    // returns, so those need no va_end.
    va_list copy;
    va_copy(copy, args);
    out.level = va_arg(copy, int);
    const int category = va_arg(copy, int);
    const char* file = va_arg(copy, const char*);
    const char* function = va_arg(copy, const char*);
    const int sourceLine = va_arg(copy, int);

    timeval now {};
    ::gettimeofday(&now, nullptr);
    tm local {};
    ::localtime_r(&now.tv_sec, &local);
    char head[kLogLineCapacity];
    // File and function names are cut at 300 characters so that the head fits the buffer.
    // Microseconds become milliseconds by division: 123456 gives 123.
    std::snprintf(head, sizeof head, "%04d-%02d-%02d %02d:%02d:%02d:%03d, \"%s\", %d, ./%.300s, %.300s(), %d,",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(now.tv_usec / 1000), logCategoryName(category),
                  static_cast<int>(::getpid()), baseName(file), function ? function : "No String Found",
                  sourceLine);
    std::string line = head;
    // The cutoff is 2048 - 1 - 256 = 1791 characters. A value brings its own leading space, so a
    // rest of " OS %s" puts two spaces between "OS" and the string.
    for (const char* p = rest; *p && line.size() <= kLogLineCutoff;) {
        if (*p != '%') {
            line += *p++;
            continue;
        }
        const Conversion c = parseConversion(p, copy);
        if (!c.valid)
            break;  // an argument of unknown type cannot be skipped
        appendConversion(line, c, copy);
        p = c.next;
    }
    va_end(copy);
    // Leaves room for the line ending: 2045 characters plus "\r\n" make at most 2047.
    if (line.size() > kLogLineCapacity - 3)
        line.resize(kLogLineCapacity - 3);
    line += "\r\n";
    out.text = std::move(line);
    return true;
}

bool formatLogLineV(LogLine& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool ok = formatLogLine(out, format, args);
    va_end(args);
    return ok;
}

} // namespace csl

void WriteLogMessage(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteLogMessageV(format, args);
    va_end(args);
}

void WriteLogMessageV(const char* format, va_list args)
{
    // Formatting comes first, outside the instance lock, and also for lines the level then
    // rejects.
    csl::LogLine line;
    if (!csl::formatLogLine(line, format, args))
        return;
    // May create the log, but a log made here has no open file yet, so AppendLogText drops the
    // text until InitializeAllReferences has run.
    CHVLogFileReadWrite::withInstance(
        [&](CHVLogFileReadWrite& log) {
            if (log.GetLogLevel() >= line.level)
                log.AppendLogText(line.text);
        },
        true);
}

void WriteModuleDebugLog(const char*, ...) {}
