#pragma once
// A value the camera reports as changed is read again; a new value is told
// to the watchers (flag 1) and to the client with event 6.
#include "CHvVendorCapability.h"

template <class Frame>
class CHvRereadValue : public Frame {
protected:
    using Frame::Frame;

    // `value` is the member ReadValue fills.
    bool rereadValue(const uint32_t& value)
    {
        const uint32_t before = value;
        if (!this->ReadValue(nullptr)) {
            return false;
        }
        if (before == value) {
            return true;
        }
        if (!this->notifySelf(true)) {
            return false;
        }
        this->sendEvent(hvvendor::kEventValueOnly);
        return true;
    }
};
