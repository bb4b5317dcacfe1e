#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// The application's usage log (application id 1032): opened once at launch,
// counted into from anywhere, saved and closed with the main window, after
// which the sender program takes it. Nothing is recorded unless the user's
// consent value says so; the library decides that from the mode set at open.
namespace solvane::shell {

// The usage-log library calls the wrapper needs; each answers its status (0 = success).
struct UsageLogBackend {
    virtual ~UsageLogBackend() = default;
    virtual int lock(int productId, int kind) = 0;
    virtual int unlock(int productId, int kind) = 0;
    virtual void wait(int milliseconds) = 0;
    virtual int init(int productId) = 0;
    virtual int close(int productId) = 0;
    virtual int save(int productId) = 0;
    virtual int setMode(int mode) = 0;
    virtual int getInt(int productId, int key, const std::string& name, int& value) = 0;
    virtual int setInt(int productId, int key, const std::string& name, int value) = 0;
    // Starts the sender program with "/G"; false when it is not installed.
    virtual bool startSender() = 0;
};

class HvtUlixUtility {
public:
    static constexpr int kApplicationId = 1032;
    static constexpr int kLockKind = 12;
    static constexpr int kLockTries = 60;
    static constexpr int kLockWaitMs = 500;
    static constexpr int kNotAccepted = 104;

    explicit HvtUlixUtility(std::shared_ptr<UsageLogBackend> backend);

    // 0 when the log is open; the first failure otherwise (the lock, the
    // store or the mode), and the log then stays closed.
    unsigned GlogOpen();
    void GlogSave();
    void GlogClose();
    void GlogCountUp(std::int32_t id, const std::string& key, std::int32_t amount);
    void GlogSetInt(std::int32_t id, std::int32_t value);
    void GlogSetBool(std::int32_t id, bool flag);
    bool isOpened() const { return isOpened_; }

private:
    // The user's consent as the recording mode; `mode` is left as it is when unknown.
    int getFlag(int& mode);

    std::shared_ptr<UsageLogBackend> backend_;
    std::atomic<bool> isOpened_{false};
    // The library's calls must not overlap: the open runs in the background
    // while the interface counts and closes.
    std::mutex calls_;
};

} // namespace solvane::shell
