/*
 * Holds the process-wide delegate pointer without owning it. The release store pairs with the
 * acquire loads, so a reader that sees the pointer also sees the delegate as it was when
 * installed.
 */
#include "app/shared/AppDelegateState.h"
#include "app/shared/AppLog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<AppDelegateState*> gDelegate {nullptr};
}

AppDelegateState& appDelegate()
{
    AppDelegateState* d = gDelegate.load(std::memory_order_acquire);
    if (!d) {
        solvane::applog::error("appDelegate used before the application delegate exists");
        std::abort();
    }
    return *d;
}

void setAppDelegate(AppDelegateState* delegate) { gDelegate.store(delegate, std::memory_order_release); }

bool hasAppDelegate() { return gDelegate.load(std::memory_order_acquire) != nullptr; }

// The pointer is loaded once, so the test and the call use the same delegate.
void setDisplayLiveViewButton()
{
    if (AppDelegateState* d = gDelegate.load(std::memory_order_acquire))
        d->setDisplayLiveViewButton();
}
