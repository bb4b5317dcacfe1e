/*
 * Forwards each usage-log call to the C library and turns its error argument into a return value.
 * Nothing is kept between calls; order and locking are the caller's concern. The sender is a
 * separate program, started detached and not waited for.
 */
#include "app/shell/UlixUsageLogBackend.h"

#include "Ulix.h"
#include "UsageLog.h"

#include "platform/bundle/Bundle.h"
#include "platform/launch/Launch.h"

namespace solvane::shell {

namespace {

// The library reports through its first argument; 0 is success.
template <class Call>
int status(Call call)
{
    // Starts at 0, so a call that leaves its error argument untouched reads as success.
    int error = 0;
    call(&error);
    return error;
}

} // namespace

int UlixUsageLogBackend::lock(int productId, int kind)
{
    return status([&](int* e) { ulix_Lock(e, productId, kind); });
}

int UlixUsageLogBackend::unlock(int productId, int kind)
{
    return status([&](int* e) { ulix_UnLock(e, productId, kind); });
}

void UlixUsageLogBackend::wait(int milliseconds)
{
    // The interface returns nothing for a wait, so the library's status is dropped here.
    status([&](int* e) { ulix_Wait(e, milliseconds); });
}

int UlixUsageLogBackend::init(int productId)
{
    return status([&](int* e) { glog_init(e, productId); });
}

int UlixUsageLogBackend::close(int productId)
{
    return status([&](int* e) { glog_close(e, productId); });
}

int UlixUsageLogBackend::save(int productId)
{
    return status([&](int* e) { glog_save(e, productId); });
}

int UlixUsageLogBackend::setMode(int mode)
{
    return status([&](int* e) { glog_set_mode(e, mode); });
}

int UlixUsageLogBackend::getInt(int productId, int key, const std::string& name, int& value)
{
    // The library writes the result straight into the caller's variable; the returned status tells
    // whether the call succeeded.
    return status([&](int* e) { glog_get_key_value_int_one(e, productId, key, name.c_str(), &value); });
}

int UlixUsageLogBackend::setInt(int productId, int key, const std::string& name, int value)
{
    return status([&](int* e) { glog_set_key_value_int_one(e, productId, key, name.c_str(), value); });
}

bool UlixUsageLogBackend::startSender()
{
    // Without the helper program nothing is started and the answer is false.
    const auto sender = platform::bundle::helperProgramPath("ULGLS001");
    if (!sender)
        return false;
    std::error_code error;
    // True means only that the process was started, not that it has sent anything. The error's
    // details are not passed on.
    return platform::launch::spawnDetached(*sender, {"/G"}, error).has_value();
}

} // namespace solvane::shell
