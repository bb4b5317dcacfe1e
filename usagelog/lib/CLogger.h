#pragma once

// The library's trace: dated records queued in memory until the library log
// is flushed (log_flash).
#include <array>
#include <cstddef>
#include <deque>

class CLoggerItem {
public:
    CLoggerItem(const char* date, int library, int module, int function, int step, int level);
    void GetLoggerItem(char* date, int* library, int* module, int* function, int* step, int* level) const;

private:
    std::array<char, 7> date_{};
    int library_;
    int module_;
    int function_;
    int step_;
    int level_;
};

class CLogger {
public:
    void Append(int library, int module, int function, int step, int level);
    // Status 1 and nothing else when empty; else 0 and the oldest record.
    void Pop(int* status, char* date, int* library, int* module, int* function, int* step, int* level);
    int GetSize() const;

private:
    std::deque<CLoggerItem> items_;
};
