#pragma once
// Automatic ISO of still images, on or off. Held while a movie records to
// the card, a spot white balance is measured, the mirror is up or the
// exposure mode is above M; on the configuration path the model layer's
// rules decide, and a changed value list there makes it read the camera.
#include "CHvCapBoolean.h"
#include "CHvHeldSetting.h"

class CHvCapIsoControl : public CHvHeldSetting<CHvCapBoolean> {
public:
    CHvCapIsoControl();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    // A value the camera reported (only 1 is on): stored and told, not written.
    bool SetValue(uint32_t value) override;

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    bool isHeld() override;
};
