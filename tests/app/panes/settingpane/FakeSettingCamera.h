/*
 * Stands in for a camera by keeping written values in maps and logging each call as a line of text
 * beside the calling thread's id. Scalar setters go through write() and scalar getters through
 * read(), while ranges and enum lists add their own records on top. One mutex guards the log and
 * the maps inside these methods, but not a test's direct access to the public fields, so fill
 * those before writes run on another thread. To hold a write, call holdNextWrite(), queue the
 * write, wait on heldWriteStarted(), then call releaseWrite().
 */
#pragma once

#include "app/camera/CameraWriter.h"
#include "../../shared/SettingsOnlyWriter.h"

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace settingpanetest {

using namespace std::chrono_literals;

// A camera that keeps what it accepts and logs every call with its thread.
// The next write can be held until the test lets it go (a slow camera);
// writes that come meanwhile on other threads pass.
class FakeCamera final : public SettingsOnlyWriter {
public:
    bool accept = true;
    std::map<std::int32_t, std::int32_t> values;
    std::map<std::int32_t, std::vector<std::string>> lists;

    std::vector<std::string> log() const
    {
        std::lock_guard lock(mutex_);
        return log_;
    }
    bool anyCallOnThread(std::thread::id id) const
    {
        std::lock_guard lock(mutex_);
        for (const auto& t : threads_) {
            if (t == id)
                return true;
        }
        return false;
    }
    // Call before the write is queued.
    void holdNextWrite() { hold_ = true; }
    // Works once per camera: a promise can be fulfilled a single time, and a second call throws
    // std::future_error.
    void releaseWrite() { release_.set_value(); }
    // False when no held write has begun within five seconds, so a test fails instead of hanging.
    bool heldWriteStarted() { return started_.wait_for(5s) == std::future_status::ready; }

    bool setBoolCapability(std::int32_t n, bool v) override { return write("bool", n, v ? 1 : 0); }
    bool setUnsignedIntCapability(std::int32_t n, std::uint32_t v) override
    {
        return write("uint", n, static_cast<std::int32_t>(v));
    }
    bool setEnumCapability(std::int32_t n, std::int32_t i) override { return write("enum", n, i); }
    std::int32_t getBoolCapability(std::int32_t n) override { return read("getBool", n); }
    std::int32_t getUnsignedIntCapability(std::int32_t n) override { return read("getUInt", n); }
    // A range keeps its record; a write moves its index.
    std::map<std::int32_t, solvane::bridge::HvTROVRange> ranges;
    // Ranges written by value (the white balance's): a write is the value.
    std::set<std::int32_t> valueRanges;
    bool setRangeCapability(std::int32_t n, double v) override
    {
        // write() takes the mutex itself and std::mutex is not recursive, so the lock here must
        // come after it. The log and `values` get the number cut to an integer, while a value
        // range below keeps the full double.
        const bool ok = write("range", n, static_cast<std::int32_t>(v));
        std::lock_guard lock(mutex_);
        if (ok && valueRanges.count(n)) {
            ranges[n].currValue = v;
        } else if (ok) {
            auto& r = ranges[n];
            r.ulValueIndex = static_cast<std::int32_t>(v);
            // Spreads the steps evenly with both ends included: from 2000 to 10000 in 81 steps,
            // index 10 gives 2000 + 10 * 8000 / 80 = 3000. With one step or none the divisor would
            // be zero or negative, so currValue stays as it was.
            if (r.ulSteps > 1)
                r.currValue = r.rangeLower + r.ulValueIndex * (r.rangeUpper - r.rangeLower) / (r.ulSteps - 1);
        }
        return ok;
    }
    solvane::bridge::HvTROVRange getRangeCapability(std::int32_t n) override
    {
        std::lock_guard lock(mutex_);
        note("getRange " + std::to_string(n));
        return ranges[n];
    }
    std::int32_t getEnumCapability(std::int32_t n, std::vector<std::string>* texts) override
    {
        std::lock_guard lock(mutex_);
        *texts = lists[n];
        note("getEnum " + std::to_string(n));
        // -1 stands for a setting that was neither preset nor accepted in a write; read() answers
        // the same way.
        return values.count(n) ? values[n] : -1;
    }
    // The dialogs' writes carry none of these: a call is logged and refused.
    bool setSkinToneBalanceDataSet(const solvane::bridge::HVSkinToneBalanceDataSet&) override { return refuse("skin"); }
    solvane::bridge::HVSkinToneBalanceDataSet getSkinToneBalanceDataSet(std::uint32_t) override
    {
        refuse("getSkin");
        return {};
    }
    bool setStringStepCapability(std::int32_t, double, std::uint32_t) override { return refuse("string"); }
    solvane::bridge::HvTROVStringStep getStringStepCapability(std::int32_t) override
    {
        refuse("getString");
        return {};
    }
    bool SetSavePath(const std::string&, const std::string&, bool) override { return refuse("path"); }

private:
    bool write(const char* kind, std::int32_t n, std::int32_t v)
    {
        // The exchange lets exactly one write take the hold, even when several arrive together. It
        // waits before locking, since holding the mutex here would block log() and the writes
        // meant to pass. A held write is therefore logged after those that overtook it.
        if (hold_.exchange(false)) {
            startedPromise_.set_value();
            released_.wait();
        }
        std::lock_guard lock(mutex_);
        note(std::string(kind) + " " + std::to_string(n) + "=" + std::to_string(v));
        // A refused write is still in the log, but leaves the stored value alone.
        if (accept)
            values[n] = v;
        return accept;
    }
    std::int32_t read(const char* kind, std::int32_t n)
    {
        std::lock_guard lock(mutex_);
        note(std::string(kind) + " " + std::to_string(n));
        return values.count(n) ? values[n] : -1;
    }
    bool refuse(const char* kind)
    {
        std::lock_guard lock(mutex_);
        note(kind);
        return false;
    }
    // The caller must already hold the mutex. Both vectors grow together, so the same index in
    // each describes the same call.
    void note(std::string s)
    {
        log_.push_back(std::move(s));
        threads_.push_back(std::this_thread::get_id());
    }

    mutable std::mutex mutex_;
    std::atomic<bool> hold_ {false};
    std::promise<void> startedPromise_;
    // Each future is taken from the promise declared just above it; members initialize in
    // declaration order, so keep these pairs in order.
    std::future<void> started_ = startedPromise_.get_future();
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    std::vector<std::string> log_;
    std::vector<std::thread::id> threads_;
};

} // namespace settingpanetest
