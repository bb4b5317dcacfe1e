#pragma once
// The still white-balance colour temperature: read and written like the
// fine tunes, offered by kelvin step. On built-in models it is held while a
// spot measurement runs, the mirror is up, a movie records to the card
// without following the still setting, or the exposure mode is above M;
// the exposure lock does not hold it.
#include "HvKelvinSteps.h"
#include "WhiteBalanceTune.h"

class CHvCapWBTuneColorTempEx : public HvKelvinSteps<CHvCapWBTune> {
public:
    CHvCapWBTuneColorTempEx();
    bool initialize() override;

protected:
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
};
