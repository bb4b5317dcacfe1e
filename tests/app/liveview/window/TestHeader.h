#pragma once

#include "HvTROVLiveView.h"

// A frame header showing the whole 6000x4000 picture, with a 600x400 AF
// frame centred a quarter down from the top.
inline HvLiveViewHeader testHeader()
{
    HvLiveViewHeader h {};
    h.m_TotalW = h.m_DispAreaW = 6000;
    h.m_TotalH = h.m_DispAreaH = 4000;
    h.m_DispCenterW = 3000;
    h.m_DispCenterH = 2000;
    h.m_AFFrameSizeW = 600;
    h.m_AFFrameSizeH = 400;
    h.m_AFCenterW = 3000;
    h.m_AFCenterH = 1000;
    return h;
}

// The words the module fills in every record it hands over, for a frame made
// by hand: without them the screen refuses the record as torn.
inline void completeRecord(tagHvTROVLiveViewData& record, std::size_t imageBytes)
{
    record.wPhysicalBytes = 1;
    record.wLogicalBits = 8;
    record.ulPadding = 0;
    record.ulLvImageSize = static_cast<decltype(record.ulLvImageSize)>(imageBytes);
}
