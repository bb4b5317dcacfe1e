// Arbitrary camera-settings files: the reader stays inside the buffer, what
// it reads writes back to the same values, name and folder, and a refusal
// always says why.
#include "app/settingsfile/codec/HsfCodec.h"

#include <cstdlib>

using namespace solvane::settingsfile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    classifySettingsFile(bytes);
    const HsfRead read = readHsf(bytes);
    if (!read.file) {
        if (read.error.empty())
            std::abort();
        return 0;
    }
    // The writer writes the long form only, with the version the caller sets.
    HsfFile longForm = *read.file;
    if (longForm.shortForm)
        longForm.values[kVersionValue - 1] = kFormatVersion;
    // A folder is every byte after its length, which may be more than a
    // length can state: such a file cannot be written back.
    const HsfWrite written = writeHsf(longForm);
    if (!written.error.empty()) {
        if (read.file->saveFolder.size() <= 32767)
            std::abort();
        return 0;
    }
    const HsfRead again = readHsf(written.bytes);
    if (!again.file)
        std::abort();
    const HsfFile& a = *read.file;
    const HsfFile& b = *again.file;
    for (int k = 1; k <= a.valueCount; ++k)
        if (a.value(k) != b.value(k))
            std::abort();
    if (a.cameraName != b.cameraName || a.saveFolder != b.saveFolder)
        std::abort();
    return 0;
}
