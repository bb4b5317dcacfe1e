#pragma once
// Procedures every test client of the SDK shares: what it must free of what
// the SDK hands over, the procedures it has no use for, and a folder for
// the files it receives.
#include <cstdint>
#include <filesystem>
#include <string>

#include "HvTROVSdk.h"

namespace sdksupport {

// The client's free procedure, as given to InitializeSDK.
using FreeProc = void (*)(void* block, uint32_t dataType);

// Whether the event's datum is a text the client owns and must free.
bool eventCarriesClientText(uint32_t event, uint64_t datum);
// Frees a capability value the SDK returned (a caller's generic record is not the SDK's).
void freeValue(void* value, uint32_t dataType, FreeProc release);
// Frees a live-view record and its picture once the client has read them.
void freeLiveView(tagHvTROVLiveViewData* data, FreeProc release);

uint32_t ignoreUiRequest(void* reference, tagHvTROVUIRequestInfo* info);
int32_t ignoreData(void* reference, void* data, void* context);

// An empty folder of this process under TMPDIR (or /tmp).
std::filesystem::path freshFolder(const std::string& name);

} // namespace sdksupport
