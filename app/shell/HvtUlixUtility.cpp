#include "app/shell/HvtUlixUtility.h"

namespace solvane::shell {
namespace {

constexpr int kSharedProduct = 0;
constexpr int kConsentKey = 1;
constexpr int kSendFlags[] = {0, 1, 2};

} // namespace

HvtUlixUtility::HvtUlixUtility(std::shared_ptr<UsageLogBackend> backend) : backend_(std::move(backend))
{
}

int HvtUlixUtility::getFlag(int& mode)
{
    if (backend_->init(kSharedProduct) != 0)
        return 0;
    int value = 2;
    backend_->getInt(kSharedProduct, kConsentKey, "", value);
    int status = kNotAccepted;
    for (int accepted : kSendFlags)
        if (value == accepted) {
            mode = value;
            status = 0;
        }
    backend_->close(kSharedProduct);
    return status;
}

unsigned HvtUlixUtility::GlogOpen()
{
    // The lock may be held elsewhere for half a minute: wait for it without
    // holding the calls' mutex, so a count from the main thread never waits
    // (it is dropped while the log is closed).
    int status = backend_->lock(kApplicationId, kLockKind);
    for (int tries = 1; status != 0 && tries < kLockTries; ++tries) {
        backend_->wait(kLockWaitMs);
        status = backend_->lock(kApplicationId, kLockKind);
    }
    // Every step's status counts: a log that is not locked or not loaded is not open.
    if (status != 0)
        return static_cast<unsigned>(status);
    const std::lock_guard lock(calls_);
    status = backend_->init(kApplicationId);
    if (status != 0) {
        backend_->unlock(kApplicationId, kLockKind);
        return static_cast<unsigned>(status);
    }
    int mode = 0;
    getFlag(mode);
    status = backend_->setMode(mode);
    if (status != 0) {
        backend_->close(kApplicationId);
        backend_->unlock(kApplicationId, kLockKind);
        return static_cast<unsigned>(status);
    }
    isOpened_ = true;
    return 0;
}

void HvtUlixUtility::GlogSave()
{
    const std::lock_guard lock(calls_);
    if (isOpened_)
        backend_->save(kApplicationId);
}

void HvtUlixUtility::GlogClose()
{
    const std::lock_guard lock(calls_);
    if (!isOpened_.exchange(false))
        return;
    backend_->save(kApplicationId);
    backend_->close(kApplicationId);
    backend_->unlock(kApplicationId, kLockKind);
    backend_->startSender();
}

void HvtUlixUtility::GlogCountUp(std::int32_t id, const std::string& key, std::int32_t amount)
{
    // A count made while the log opens is dropped, not held until it is open.
    if (!isOpened_)
        return;
    const std::lock_guard lock(calls_);
    if (!isOpened_)
        return;
    int value = 0;
    if (backend_->getInt(kApplicationId, id, key, value) != 0)
        value = 0;
    backend_->setInt(kApplicationId, id, key, value + amount);
}

void HvtUlixUtility::GlogSetInt(std::int32_t id, std::int32_t value)
{
    if (!isOpened_)
        return;
    const std::lock_guard lock(calls_);
    if (isOpened_)
        backend_->setInt(kApplicationId, id, "", value);
}

void HvtUlixUtility::GlogSetBool(std::int32_t id, bool flag)
{
    GlogSetInt(id, flag ? 1 : 0);
}

} // namespace solvane::shell
