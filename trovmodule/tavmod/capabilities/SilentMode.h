#pragma once
// The silent-shooting setting from the camera's own list, not settable
// while a spot white balance is measured.
#include "CHvCodeList.h"

class CHvCapSilentMode : public CHvCameraCodeList {
public:
    CHvCapSilentMode();
    bool initialize() override;
    bool WriteValue(IHvUnknown**) override;

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
