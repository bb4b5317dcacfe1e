#pragma once
// The event procedure the layer registers with the source object: decides
// per camera event whether to pass it on to the client, change its datum or
// act on it first.
#include <cstdint>

void CSSourceEventProc(void* reference, uint32_t eventId, uint64_t datum);

// The identifier of the last item whose image the handler started to fetch,
// or whose movie the saving thread took up.
uint32_t currentItemIdentifier();
void setCurrentItemIdentifier(uint32_t itemId);

// Whether a card item announced by event 265 is a movie: the top five bits
// of an item id give its class, 14 a movie on the card (11 and 12 are the
// JPEG and RAW files kept there, which read as movies too).
inline bool isCardMovie(uint32_t itemId)
{
    return (itemId >> 27) == 14;
}
