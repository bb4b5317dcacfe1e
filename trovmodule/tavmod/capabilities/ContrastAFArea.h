#pragma once
// Moves the camera's AF area to a point, in the camera's own coordinates.
#include "CHvPointCommand.h"

class CHvCapContrastAFArea : public CHvPointCommand {
public:
    CHvCapContrastAFArea();
};
