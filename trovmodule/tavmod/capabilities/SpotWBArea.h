#pragma once
// Moves the area on which the camera measures a spot white balance to a
// point, in the camera's own coordinates; nothing checks its range here.
#include "CHvPointCommand.h"

class CHvCapSpotWBChangeArea : public CHvPointCommand {
public:
    CHvCapSpotWBChangeArea();
};
