#pragma once
// Remote live view: its switch and combined state, the camera's live-view
// prohibit conditions, its information-display error and the frames.
#include <vector>

#include "CHvCapArray.h"
#include "CHvCapBoolean.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvVendorCapability.h"

class CHvCapLiveViewStatus : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapLiveViewStatus();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // A refresh request: the given value is ignored and the camera re-read.
    bool SetValue(uint32_t cameraValue) override;

private:
    bool setCompression();

    bool m_bFirstRead = false;
};

class CHvCapLiveViewProhibit : public CHvVendorCapability<CHvCapUnsignedInteger> {
public:
    CHvCapLiveViewProhibit();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
};

class CHvCapInfoDisplayErrStatus : public CHvVendorCapability<CHvCapBoolean> {
public:
    CHvCapInfoDisplayErrStatus();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
};

// One live-view frame as the camera sends it (header, then the compressed
// image) in a block of the largest compressed size the camera reports;
// offered only while remote live view runs and a frame can be acquired.
class CHvCapGetLiveViewImage : public CHvVendorCapability<CHvCapArray> {
public:
    CHvCapGetLiveViewImage();
    bool initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // Puts the camera on its largest live-view setting for a moment to learn
    // the largest frame, then restores the camera's own setting.
    bool ReadMaxLiveViewCompressedSize();

private:
    void describe();

    uint32_t m_ulMaxCompressedSize = 0;
    std::vector<uint8_t> m_frame;
    uint32_t m_frameLength = 0; // bytes of the last frame read into m_frame
};
