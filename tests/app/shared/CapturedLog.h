#pragma once

#include "app/shared/AppLog.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Catches the application log's lines at a threshold of the test's choosing;
// the log goes back to standard error and warnings when it ends.
struct CapturedLog {
    using Lines = std::vector<std::pair<solvane::applog::Level, std::string>>;

    explicit CapturedLog(solvane::applog::Level threshold = solvane::applog::Level::debug)
    {
        solvane::applog::setThreshold(threshold);
        solvane::applog::setSink(
            [this](solvane::applog::Level level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
    }
    ~CapturedLog()
    {
        solvane::applog::setSink(nullptr);
        solvane::applog::setThreshold(solvane::applog::Level::warning);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // The kept lines' texts, each ended by "\n".
    std::string text() const
    {
        std::string all;
        for (const auto& [level, line] : lines)
            all += line + "\n";
        return all;
    }
    Lines lines;
};
