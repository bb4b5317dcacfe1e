#pragma once
// The aperture (f-number): the allowed values come from the camera with
// every read (f-number times 100) and are shown as texts. Whether it can
// be set follows the exposure mode, the lens and several sibling states.
#include <span>
#include <string>

#include "CameraListedValue.h"

// What sets the still and movie apertures apart on the camera side.
struct HvApertureRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    const char* readFailureText;
    const char* writeWhat; // named in the log of a refused write
    const char* writeFailureText; // the place of a refused write, where the class has its own
    const char* lensTypeFailureText;
    const char* lensStatusFailureText;
    uint32_t warningBits; // of the camera's warning word that stop the set
    std::span<const uint32_t> rebuildIds; // observed ids that rebuild the list
    bool grantSetWithoutRule; // configured path: no rule leaves the set on
    // Configured path, where the class names them: a program-shift change
    // that left the warning as it was, and a lens read that failed.
    const char* warningUnchangedText = nullptr;
    const char* lensTypeUpdateText = nullptr;
    const char* lensStatusUpdateText = nullptr;
    // Names the operations and the camera's get/set flag after the set rule
    // of every list read (null: untraced).
    const char* readOnlyTraceName = nullptr;
    // A watcher's refusal of a rebuilt value fails the update (its error kept).
    bool refusalFails = false;
};

class CHvCapAperture : public CHvCameraListedValue {
public:
    CHvCapAperture();
    bool initialize() override;
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    // The camera reported a change: the list and value are read again.
    bool SetValue(uint32_t cameraValue) override;

    bool SetupEnumData();
    // The built-in settability rule, with the camera's get/set flag.
    virtual void SetupReadOnly(uint32_t getSet);

    // "5.6" for 560; the two special values have texts of their own.
    static std::string textOfValue(uint32_t value);

protected:
    explicit CHvCapAperture(const HvApertureRow& row);

    const HvApertureRow& m_camera;
    // The camera's warning: no set while it stands.
    bool m_bSequenceError = false;
    uint32_t m_ulLensType = 0;
    uint32_t m_ulEffectiveMode = 0;

    // Whether the warning changed since the last read.
    bool readWarning();
    bool readLens();

private:
    bool report(uint32_t valueBefore, const std::vector<uint32_t>& listBefore, uint32_t operations,
        uint32_t visibility, bool eventCall, bool ruleApplied);

    std::vector<uint32_t> m_previous;
};
