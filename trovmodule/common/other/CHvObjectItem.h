#pragma once
// One file stored in the camera; its children are the data objects through
// which the client fetches the image, the movie or the thumbnail.
#include "CHvObjectBase.h"

class CHvObjectItem : public CHvObjectBase {
public:
    CHvObjectItem();

    bool Initialize() override;
    void Uninitialize() override;

    class XHvChildManager : public CHvChildManager {
    public:
        using CHvChildManager::CHvChildManager;
        bool PopulateChildIDs() override;
        bool CreateChild(uint32_t id, uint32_t iid, void** out) override;
    };

private:
    CHvTableCapabilityManager m_capabilities;
    XHvChildManager m_children{outer(), &m_error};
};

// Module-wide counter of data identifiers (next value handed out).
uint32_t hvNextDataId();
