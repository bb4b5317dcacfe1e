/*
 * Swaps the process's log sink and threshold for its own on construction and puts the threshold
 * back on destruction, leaving no sink set. Lines are stored under a mutex and handed out as
 * copies, so a test can read them while other threads still log.
 */
#pragma once

#include "app/shared/AppLog.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Keeps the trace lines written while it lives, every level included, from
// whatever thread writes them.
class TraceLines {
public:
    // The old threshold is read in the initializer, before the body lowers it.
    TraceLines()
        : threshold_(solvane::applog::threshold())
    {
        solvane::applog::setThreshold(solvane::applog::Level::debug);
        solvane::applog::setSink([this](solvane::applog::Level level, std::string_view line) {
            const std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
            levels_.push_back(level);
        });
    }
    ~TraceLines()
    {
        // The sink captures this, so it is taken out before the members it writes to go.
        solvane::applog::setSink({});
        solvane::applog::setThreshold(threshold_);
    }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

    std::vector<std::string> lines() const
    {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    // The lines written at one level (the standard-output channel is one).
    std::vector<std::string> lines(solvane::applog::Level level) const
    {
        const std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (levels_[i] == level)
                out.push_back(lines_[i]);
        return out;
    }

private:
    solvane::applog::Level threshold_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    // Runs parallel to lines_: the same index gives a line's level, so both grow under one lock.
    std::vector<solvane::applog::Level> levels_;
};
