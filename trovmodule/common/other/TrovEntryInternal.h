#pragma once
// The steps of the module entry point that its split companions share.
#include <cstdint>

#include "HvInterfaces.h"

namespace trov {

// Opens the module into a new record (creates its module context first);
// its steps are logged under `function`, none when it is null.
int32_t openModule(tagHvTROVObject* newRecord, const char* function);
// Opens child `childId` of the parent record into a new record.
int32_t openChild(tagHvTROVObject* parent, uint32_t childId, tagHvTROVObject* newRecord);
// Marks the opened object's record alive.
void attachRecord(tagHvTROVObject* record);
// Closes the object of a record (steps before the completion).
int32_t closeObject(tagHvTROVObject* record, uint32_t* moduleKey);
// Releases a module context after its module was closed.
void releaseModuleContext(uint32_t moduleKey);
// Hands a capability command to the object's queue.
int32_t runQueued(tagHvTROVObject* record, uint32_t command, uint32_t parameter, uint32_t dataType, void* data,
                  HvTROVCompletionProc completion, uint64_t reference, bool* completionCalled,
                  const char* failureLog);
// Without a driver: true when a capability command (5 to 9) or the children
// enumeration (13) is answered 0 without reaching the object; a get of the
// children then leaves an empty device list in the data.
bool answeredWithoutDriver(uint32_t command, uint32_t parameter, void* data);
// Converts a failed object's error and reports it to the module's error facade.
int32_t reportFailure(IHvUnknown* object);
// True for an object left open when its parent closed: it is no longer
// alive and must not reach its facade (-119 for every command but close).
bool isDead(IHvUnknown* object);
// One event check of a source object (0 for any other object).
int32_t eventCheck(IHvUnknown* object, uint64_t* checkTime);

void markBatteryExhausted();

void logEntry(int level, int category, const char* function, int line, const char* text);

} // namespace trov
