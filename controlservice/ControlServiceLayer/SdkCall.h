#pragma once
// The start that the exported SDK functions share, as one guard: the
// interface must be claimed and ready (-117) and the arguments present
// (-93); then, for a locking call, the SDK lock; a reference on the control
// service; and its admission (a missing service, or a call the state machine
// refuses, each with its own code and log text). The lock and the reference
// last as long as the guard.
#include <cstdint>
#include <optional>

#include "CHVControlService.h"
#include "ComponentRegistry.h"
#include "SdkInternal.h"
#include "SdkLock.h"

namespace sdk {

enum class Locking { Locks, Unlocked };

class Call {
public:
    // Admission by the presence of the control service alone.
    Call(const char* function, bool argumentsPresent, Locking locking, Refusal noService);
    // And by the state machine for `callId`.
    Call(const char* function, bool argumentsPresent, Locking locking, Refusal noService, int32_t callId,
         Refusal refused);
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    // 0 when the call may go on; else what it answers.
    int32_t refusal() const { return m_refusal; }
    CHVControlService* service() const { return m_service.get(); }

private:
    bool enter(bool argumentsPresent, Locking locking);

    std::optional<ScopedSdkLock> m_lock;
    ComponentRef<CHVControlService> m_service;
    int32_t m_refusal = 0;
};

} // namespace sdk
