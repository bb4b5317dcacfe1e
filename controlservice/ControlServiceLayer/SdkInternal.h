#pragma once
// What the exported SDK functions share: the interface claim, the ready flag,
// the logging level and the queueing of a call.
#include <atomic>
#include <cstdint>

#include "CSCommandRecord.h"

class CHVControlService;

namespace sdk {

enum Claim : int32_t { kClaimNone = 0, kClaimEntryPoint = 1, kClaimSdk = 2 };

std::atomic<int32_t>& claim();
std::atomic<bool>& ready();
std::atomic<int32_t>& loggingLevel();

// Claim 2 and the control service ready.
bool interfaceReady();
// Creates and initialises the control service when it is not ready.
bool ensureControlService();
// Queues a call for the command thread (and makes sure that thread runs).
void queueCall(CHVControlService* service, int32_t callId, const CSCommandRecord& record);
// Fills the record's object: the source (kind 2) or the module (kind 1); true
// when one was taken (given back by the response thread or by giveBack).
bool fetchObject(CHVControlService* service, uint32_t kind, CSCommandRecord& record);
void giveBack(CHVControlService* service, CSCommandRecord& record);
// Calls a completion procedure when one is given.
void completeNow(HvTROVCSCompletionProc completion, void* reference, int32_t result);

} // namespace sdk
