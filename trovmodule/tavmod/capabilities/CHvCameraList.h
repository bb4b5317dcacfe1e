#pragma once
// A setting whose list, value and default are the camera's own description
// of the property. A value or default the list lacks takes the class's
// fallback code; when that is unlisted too the index names no entry.
#include <algorithm>
#include <vector>

#include "CHvVendorCapability.h"

template <class Frame>
class CHvCameraList : public Frame {
public:
    bool WriteValue(IHvUnknown**) override
    {
        if (this->m_ulIndex >= this->m_values.size()) {
            return this->failAtSlot(hv::kErrRange, hvvendor::kSlotIndexPastList, hvvendor::here(), "WriteValue", nullptr)
                == hv::kOpDone;
        }
        m_ulCameraValue = this->m_values[this->m_ulIndex];
        return this->writeUnsigned(m_write, m_ulCameraValue, hvvendor::here(), m_writeFailureText);
    }

protected:
    using Frame::Frame;

    void useCameraList(HvVendorLinks::FacadeOp read, HvVendorLinks::FacadeOp write, uint32_t fallback,
                       const char* readFailureText = nullptr, const char* writeFailureText = nullptr)
    {
        m_read = read;
        m_write = write;
        m_ulFallback = m_ulCameraValue = fallback;
        m_readFailureText = readFailureText;
        m_writeFailureText = writeFailureText;
    }

    // Reads the camera; with `withList` the list is taken anew too.
    bool readCamera(bool withList, const char* method = "SetupEnumData", bool logFailure = true)
    {
        DevCommand command{};
        if (!this->m_links.call(
                m_read, command, this->m_error, method, hvvendor::here(), logFailure ? m_readFailureText : nullptr)) {
            return false;
        }
        m_bCameraSettable = command.ucGetSet == 1;
        if (withList) {
            // The record holds 128 values; a larger count from the camera would read past it.
            const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
            this->m_values.assign(command.alEnumValue, command.alEnumValue + count);
        }
        // Neither the camera's code nor the fallback listed: the index names
        // no entry, as the base's look-up gives it.
        this->m_ulDefaultIndex = hvvendor::positionOr(this->m_values, static_cast<uint32_t>(command.lDefault), m_ulFallback);
        m_ulCameraValue = static_cast<uint32_t>(command.lValue);
        if (m_bUnlistedTakesDefault && !this->m_values.empty()) {
            // This class's default falls back to the first entry, and its
            // value to the default.
            this->m_ulDefaultIndex = inside(this->m_ulDefaultIndex);
            this->m_ulIndex = hvvendor::indexOf(this->m_values, m_ulCameraValue);
            if (this->m_ulIndex >= this->m_values.size()) {
                this->m_ulIndex = this->m_ulDefaultIndex;
                m_ulCameraValue = this->m_values[this->m_ulIndex];
            }
        } else {
            this->m_ulIndex = hvvendor::selectOrFallback(this->m_values, m_ulCameraValue, m_ulFallback);
        }
        return true;
    }

    // The class's rule for its set bit; none by default.
    virtual void applyListRule() {}

    // The camera reported a change: read the list again, apply the rule,
    // tell the watchers of a new value, and send one event: 4 for a new
    // list, or new operations with a new value; 267 for new operations;
    // 6 for a new value. A failed read is the answer with `failedReadFails`.
    bool refreshList(bool failedReadFails)
    {
        return refreshListBy(failedReadFails, [this] { return readCamera(true); });
    }
    // The same with a class's own way of building its list.
    template <class Build> bool refreshListBy(bool failedReadFails, Build build)
    {
        const uint32_t value = refreshedValue();
        const uint32_t operations = this->m_ulOperations;
        const std::vector<uint32_t> list = this->m_values;
        if (!build()) {
            return !failedReadFails;
        }
        applyListRule();
        const bool valueChanged = value != refreshedValue();
        if (valueChanged && !this->notifySelf(true)) {
            return false;
        }
        const bool operationsChanged = operations != this->m_ulOperations;
        if (list != this->m_values || (operationsChanged && valueChanged)) {
            this->sendEvent(hvvendor::kEventCapChange);
        } else if (operationsChanged) {
            this->sendEvent(hvvendor::kEventOperationOnly);
        } else if (valueChanged) {
            this->sendEvent(hvvendor::kEventValueOnly);
        }
        return true;
    }

    uint32_t m_ulCameraValue = 0;
    bool m_bCameraSettable = false;
    // An unlisted camera value selects the default index, not the fallback.
    bool m_bUnlistedTakesDefault = false;
    // A refresh compares the entry shown rather than the camera value: a
    // write the camera refused is then no change to report.
    bool m_bRefreshComparesEntry = false;

private:
    // The camera value by default: after a refused write it holds the code
    // sent, so the refresh that reads the camera's code back reports it.
    uint32_t refreshedValue() const { return m_bRefreshComparesEntry ? shownEntry() : m_ulCameraValue; }
    uint32_t shownEntry() const
    {
        return this->m_ulIndex < this->m_values.size() ? this->m_values[this->m_ulIndex] : 0xFFFFFFFFu;
    }
    uint32_t inside(uint32_t index) const { return index < this->m_values.size() ? index : 0; }

    HvVendorLinks::FacadeOp m_read = nullptr;
    HvVendorLinks::FacadeOp m_write = nullptr;
    uint32_t m_ulFallback = 0;
    const char* m_readFailureText = nullptr;
    const char* m_writeFailureText = nullptr;
};
