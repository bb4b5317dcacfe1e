#pragma once
// Automatic ISO of still images, on or off: a row of the ISO switches.
#include "IsoControl.h"

class CHvCapIsoControl : public CHvIsoControlSetting {
public:
    CHvCapIsoControl();
};
