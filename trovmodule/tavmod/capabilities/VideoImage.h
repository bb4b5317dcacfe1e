#pragma once
// The movie file behind a video object: its bytes handed to the client in
// pieces of the size the client asks for (so that files beyond 4 GB can be
// fetched), and its recording information.
#include <cstdint>

#include "CHvDeviceValueFace.h"
#include "CHvVendorCapability.h"
#include "Termination.h"

// The client's record of a piecewise read (data type 19).
struct HvVideoTransferRecord {
    uint64_t ullPosition;   // in: request position; out (get array): the device's position report
    uint64_t ullBytesRead;  // out (get array): bytes delivered by this call
    uint64_t ullBytes;      // in (get array): bytes wanted; out (get): bytes not yet read
    void* pDestination;     // in: the client's buffer
};

// The client's record of the recording information (data type 19).
struct HvRecordingInfoRecord {
    uint32_t ulFirst;
    uint32_t ulSecond;
    uint64_t ullMovieSize;
};

class CHvCapGetVideoImageEx : public CHvVendorCapability<CHvCapGenericCommand> {
public:
    CHvCapGetVideoImageEx();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool SetValue(const void*) override { return true; }
    // Reads pieces into the destination until the bytes wanted or the file
    // are exhausted.
    bool ReadValue();

protected:
    IHvDeviceValue* deviceValueFace() override { return &m_device; }

private:
    uint64_t m_ullRequestPosition = 0;
    uint64_t m_ullTotalSize = 0;
    uint64_t m_ullRemainingSize = 0;
    uint64_t m_ullBytesWanted = 0;
    uint8_t* m_pDestination = nullptr;
    uint64_t m_ullPositionReport = 0;
    uint64_t m_ullBytesRead = 0;
    CHvDeviceValueFace<CHvCapGetVideoImageEx> m_device {*this};
};

class CHvCapGetRecordingInfo : public CHvVendorCapability<CHvCapGenericCommand> {
public:
    CHvCapGetRecordingInfo();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    // Stores the given record and tells the observers.
    bool SetValue(const void* value) override;
    bool ReadValue();

protected:
    IHvDeviceValue* deviceValueFace() override { return &m_device; }

private:
    HvRecordingInfoRecord m_info {};
    CHvDeviceValueFace<CHvCapGetRecordingInfo> m_device {*this};
};
