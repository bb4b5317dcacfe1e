/*
 * An in-memory camera for the menu tests: setters append a line to one log and store the value by
 * setting number, and the getters answer from those stores. Boolean, unsigned and enumeration
 * settings share one map, while ranges, skin-tone records and string steps each have their own.
 * One mutex guards the log, the maps and the read counts, so a test can look at them while writes
 * arrive from another thread. `titles` and `maxSteps` are plain public fields, to be changed while
 * no call is running.
 */
#pragma once

#include "app/camera/CameraWriter.h"
#include "../shared/SettingsOnlyWriter.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A camera that keeps every value it is given and answers reads with it;
// every enumeration offers four titles. Calls are logged in order.
class FakeMenuCamera final : public SettingsOnlyWriter {
public:
    std::vector<std::string> log() const
    {
        std::lock_guard lock(mutex_);
        return log_;
    }
    std::int32_t value(std::int32_t n) const
    {
        std::lock_guard lock(mutex_);
        // -1 stands for a number that was never set; an unsigned 0xFFFFFFFF reads the same after
        // the cast in its setter.
        return values_.count(n) ? values_.at(n) : -1;
    }
    std::vector<std::string> titles = {"1", "2", "3", "4"};

    bool setBoolCapability(std::int32_t n, bool v) override { return set("bool", n, v ? 1 : 0); }
    bool setUnsignedIntCapability(std::int32_t n, std::uint32_t v) override
    {
        return set("uint", n, static_cast<std::int32_t>(v));
    }
    bool setEnumCapability(std::int32_t n, std::int32_t i) override { return set("enum", n, i); }
    std::int32_t getBoolCapability(std::int32_t n) override { return value(n); }
    std::int32_t getUnsignedIntCapability(std::int32_t n) override { return value(n); }
    std::int32_t getEnumCapability(std::int32_t n, std::vector<std::string>* texts) override
    {
        {
            // The inner block frees the lock before `value` takes it again; the mutex is not
            // recursive, so holding it across that call would deadlock.
            std::lock_guard lock(mutex_);
            ++enumReads_[n];
            enumReadOrder_.push_back(n);
        }
        *texts = titles;
        return value(n);
    }
    int enumReads(std::int32_t n) const
    {
        std::lock_guard lock(mutex_);
        return enumReads_.count(n) ? enumReads_.at(n) : 0;
    }
    // The settings of the enumeration reads, in the order they came.
    std::vector<std::int32_t> enumReadOrder() const
    {
        std::lock_guard lock(mutex_);
        return enumReadOrder_;
    }
    // Stored values and the log stay, so a test can count the reads of its next step alone.
    void forgetReads()
    {
        std::lock_guard lock(mutex_);
        enumReads_.clear();
        enumReadOrder_.clear();
    }
    bool setRangeCapability(std::int32_t n, double v) override
    {
        std::lock_guard lock(mutex_);
        // `std::to_string` prints a double with six decimals, so 2 on setting 14 is logged as
        // "range 14=2.000000".
        log_.push_back("range " + std::to_string(n) + "=" + std::to_string(v));
        ranges_[n] = {v, 0, 100, 101, static_cast<std::int32_t>(v), 0};
        return true;
    }
    solvane::bridge::HvTROVRange getRangeCapability(std::int32_t n) override
    {
        std::lock_guard lock(mutex_);
        // Indexing inserts a default record for a number never set, so even this read changes the
        // map and needs the lock.
        return ranges_[n];
    }
    bool setSkinToneBalanceDataSet(const solvane::bridge::HVSkinToneBalanceDataSet& d) override
    {
        std::lock_guard lock(mutex_);
        log_.push_back("skin " + std::to_string(d.ulMode));
        // Records are kept per mode: a second one for the same mode replaces the first, and other
        // modes keep theirs.
        skin_[d.ulMode] = d;
        return true;
    }
    solvane::bridge::HVSkinToneBalanceDataSet getSkinToneBalanceDataSet(std::uint32_t mode) override
    {
        std::lock_guard lock(mutex_);
        return skin_[mode];
    }
    // A string step moves the current text to "<steps taken>" within 1 to `maxSteps`.
    bool setStringStepCapability(std::int32_t n, double steps, std::uint32_t direction) override
    {
        std::lock_guard lock(mutex_);
        // Logged ahead of the limit check, so a refused step shows in the log too.
        log_.push_back("string " + std::to_string(n) + " " + std::to_string(int(steps)) + " dir " + std::to_string(direction));
        auto& r = strings_[n];
        // Steps add up whichever the direction, which picks just the sign of the text: with
        // `maxSteps` 3, two steps of 1 in direction 0 give "+2", one in direction 1 gives "-3",
        // and a fourth is refused with the record left at "-3".
        const double changed = r.ulChangedSteps + steps;
        if (direction > 1 || changed <= 0 || changed > maxSteps)
            return false;
        r.ulChangedSteps = static_cast<std::uint32_t>(changed);
        r.ulDirection = direction;
        r.ulMaxAllowedSteps = maxSteps;
        std::snprintf(r.strCurrentValue, sizeof r.strCurrentValue, "%s%u", direction ? "-" : "+", r.ulChangedSteps);
        return true;
    }
    solvane::bridge::HvTROVStringStep getStringStepCapability(std::int32_t n) override
    {
        std::lock_guard lock(mutex_);
        // String reads are logged, unlike the other getters, so a test can see that a read
        // followed a step.
        log_.push_back("read string " + std::to_string(n));
        return strings_[n];
    }
    std::uint32_t maxSteps = 3;
    bool SetSavePath(const std::string& image, const std::string& movie, bool used) override
    {
        std::lock_guard lock(mutex_);
        log_.push_back("path " + image + "|" + movie + "|" + (used ? "1" : "0"));
        return true;
    }

private:
    bool set(const char* kind, std::int32_t n, std::int32_t v)
    {
        std::lock_guard lock(mutex_);
        // Gives lines such as "uint 14=7", which tests compare literally.
        log_.push_back(std::string(kind) + " " + std::to_string(n) + "=" + std::to_string(v));
        values_[n] = v;
        return true;
    }
    // Mutable so that the const accessors can lock it.
    mutable std::mutex mutex_;
    std::map<std::int32_t, std::int32_t> values_;
    std::map<std::int32_t, int> enumReads_;
    std::vector<std::int32_t> enumReadOrder_;
    std::map<std::int32_t, solvane::bridge::HvTROVRange> ranges_;
    std::map<std::uint32_t, solvane::bridge::HVSkinToneBalanceDataSet> skin_;
    std::map<std::int32_t, solvane::bridge::HvTROVStringStep> strings_;
    std::vector<std::string> log_;
};
