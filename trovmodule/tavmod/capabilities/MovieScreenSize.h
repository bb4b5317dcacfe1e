#pragma once
// The movie frame size and rate: the camera's codes, ordered by the model
// configuration and narrowed where the model and lens cannot record them.
// The camera is read only when the list is rebuilt; a get answers the last
// rebuild.
#include <vector>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"

class CHvCapMovieScreenSize : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapMovieScreenSize();
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    // A refresh request: the given value is ignored and the camera re-read.
    // Answers whether the refresh went through.
    bool SetValue(uint32_t cameraValue) override;

    // Rebuilds the list from the camera; a failed read keeps the old list.
    bool SetupEnumData();

protected:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool initializeBuiltIn(IHvCapabilityManager* manager);
    std::vector<uint32_t> configurationOrder(const std::vector<uint32_t>& camera) const;
    void removeUnrecordable();
    bool configuredRules(uint32_t capabilityId, int32_t eventCall);
    bool builtInRules(uint32_t capabilityId, int32_t eventCall);

    uint32_t m_ulCameraValue = kNoSize;
    static constexpr uint32_t kNoSize = 3;
};
