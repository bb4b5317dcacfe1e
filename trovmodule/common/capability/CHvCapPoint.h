#pragma once
// A pair of 32-bit coordinates (data type 8); get default hands out the
// current point.
#include "CHvCapValue.h"

class CHvCapPoint : public CHvCapValue<IHvTransPoint> {
public:
    CHvCapPoint();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

    void GetValue(int32_t* x, int32_t* y) override
    {
        *x = m_point.x;
        *y = m_point.y;
    }
    bool SetValue(int32_t x, int32_t y) override;

protected:
    tagHvTROVPoint m_point{0, 0};
};
