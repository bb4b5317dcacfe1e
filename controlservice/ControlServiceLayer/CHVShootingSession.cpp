/*
 * Takes one from the shot or image count and returns the rest: 3 gives 2, 0 stays 0.
 */
#include "CHVShootingSession.h"

#include "CountDown.h"

uint32_t CHVShootingSession::takeShot()
{
    const uint32_t before = takeOneAboveZero(m_remainingShootingCount);
    return before > 0 ? before - 1 : 0;
}

int32_t CHVShootingSession::takeImage()
{
    const int32_t before = takeOneAboveZero(m_remainingImageCount);
    return before > 0 ? before - 1 : 0;
}
