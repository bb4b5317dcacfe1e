#include "CHVShootingSession.h"

uint32_t CHVShootingSession::takeShot()
{
    uint32_t count = m_remainingShootingCount.load();
    while (count > 0 && !m_remainingShootingCount.compare_exchange_weak(count, count - 1)) {
    }
    return count > 0 ? count - 1 : 0;
}

int32_t CHVShootingSession::takeImage()
{
    int32_t count = m_remainingImageCount.load();
    while (count > 0 && !m_remainingImageCount.compare_exchange_weak(count, count - 1)) {
    }
    return count > 0 ? count - 1 : 0;
}
