#pragma once
// The mounted lens as a text such as 24-70/F2.8 or QS 18-55/F3.5-5.6G,
// built afresh from the camera on every get, and the lens status beside it
// as an integer so that siblings can watch lens changes.
#include <string>

#include "CHvCapString.h"
#include "CHvVendorCapability.h"

struct HvLensFigures {
    int32_t shortestFocal = 0; // hundredths of a millimetre
    int32_t longestFocal = 0;
    int32_t apertureAtShortest = 0; // f-number times ten
    int32_t apertureAtLongest = 0;
    uint32_t typeBits = 0;
};

class CHvCapLensInfo : public CHvVendorCapability<CHvCapString>, public IHvTransInteger {
public:
    CHvCapLensInfo();

    int32_t QueryInterface(uint32_t iid, void** out) override;
    uint32_t AddRef() override { return CHvVendorCapability::AddRef(); }
    uint32_t Release() override { return CHvVendorCapability::Release(); }

    // Only a get of the text is served.
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }

    // The lens status; a set re-reads it and tells the watchers.
    uint32_t GetValue() override { return m_ulLensStatus; }
    bool SetValue(uint32_t) override;
    uint32_t GetDefaultValue() override { return 1; }

    // The text of the figures, given the two aperture texts as loaded.
    static std::string compose(const HvLensFigures& figures, std::string shortText, std::string longText);

private:
    bool initialize() override;
    // Observes nothing of its own; on the configuration path the entry's
    // rules still switch its operations.
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    bool readLensStatus();
    // Answers failed, or done without a text for a busy camera, unless built.
    int32_t buildText(std::string& text, bool& built);

    uint32_t m_ulLensStatus = 0;
};
