#pragma once
// The copyright switch and texts: read at any time, changed only while the
// camera neither records a movie to the card nor measures a spot white
// balance. The texts travel as exactly their camera length of printable
// characters, padded with spaces.
#include "CHvCapBoolean.h"
#include "CHvCapString.h"
#include "CHvIdleSetting.h"

class CHvCapEnableCopyright : public CHvIdleSetting<CHvCapBoolean> {
public:
    CHvCapEnableCopyright();
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
};

struct HvCopyrightTextRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    uint32_t cameraLength;
};

class CHvCopyrightText : public CHvIdleSetting<CHvCapString> {
public:
    bool initialize() override;
    // The camera's text without its padding; the watchers are told.
    bool ReadValue(IHvUnknown** task) override;
    // The first camera-length characters, padded; any other than a
    // printable one is refused before the camera is asked.
    bool WriteValue(IHvUnknown** task) override;

protected:
    explicit CHvCopyrightText(const HvCopyrightTextRow& row)
        : CHvIdleRule(row.identity)
        , m_text(row)
    {
    }

private:
    const HvCopyrightTextRow& m_text;
};

#define HV_COPYRIGHT_TEXT_MEMBER(name)           \
    class name : public CHvCopyrightText {       \
    public:                                      \
        name();                                  \
    };
HV_COPYRIGHT_TEXT_MEMBER(CHvCapArtistName)
HV_COPYRIGHT_TEXT_MEMBER(CHvCapCopyrightInfo)
#undef HV_COPYRIGHT_TEXT_MEMBER
