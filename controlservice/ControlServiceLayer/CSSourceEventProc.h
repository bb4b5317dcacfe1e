#pragma once
// The event procedure the layer registers with the source object: decides
// per camera event whether to pass it on to the client, change its datum or
// act on it first.
#include <cstdint>

void CSSourceEventProc(void* reference, uint32_t eventId, uint64_t datum);

// The identifier of the last item whose image the handler started to fetch.
uint32_t currentItemIdentifier();
