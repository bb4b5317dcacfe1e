#pragma once
// An item's image data object (class 0x1400): the capabilities through
// which a client fetches the picture itself.
#include "CHvObjectDataBase.h"

class CHvObjectImage : public CHvObjectDataBase {
public:
    CHvObjectImage();
};
