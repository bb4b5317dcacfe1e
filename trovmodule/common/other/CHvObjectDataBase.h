#pragma once
// The thumbnail and video data objects: no children; data opened at the
// facade and capabilities created with the source's model mask.
#include "CHvObjectBase.h"

class CHvObjectDataBase : public CHvObjectBase {
public:
    bool Initialize() override;
    void Uninitialize() override;

protected:
    struct Codes {
        uint32_t noFacade;
        uint32_t noSourceLink;
        uint32_t noSourceManager;
    };
    CHvObjectDataBase(const CHvTableCapabilityManager::Registration* table, size_t count, const Codes& codes,
                      bool closesData);

    CHvTableCapabilityManager m_capabilities;

private:
    Codes m_codes;
    bool m_bClosesData;
};

class CHvObjectThumbnail : public CHvObjectDataBase {
public:
    CHvObjectThumbnail();
};

class CHvObjectVideo : public CHvObjectDataBase {
public:
    CHvObjectVideo();
};
