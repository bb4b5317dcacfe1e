#include "CHVObjectProcs.h"

#include "CSLConstants.h"
#include "ComponentRegistry.h"


void CHVObjectGUIProc::clearAll()
{
    uiRequest.clear();
    event.clear();
    data.clear();
    progress.clear();
    liveView.clear();
}

CHVFunProc::CHVFunProc()
    : m_module(csl::kCidObjectModuleProc), m_gui(csl::kCidObjectGUIProc), m_source(csl::kCidObjectSourceProc),
      m_item(csl::kCidObjectItemProc), m_data(csl::kCidObjectDataProc)
{
}

CHVFunProc::~CHVFunProc()
{
    // In the order they were taken.
    m_module.reset();
    m_gui.reset();
    m_source.reset();
    m_item.reset();
    m_data.reset();
}
