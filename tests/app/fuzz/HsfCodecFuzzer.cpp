// Arbitrary camera-settings files: the reader stays inside the buffer, a file
// it accepts writes back to the same bytes (trailing NULs of the folder
// aside), and a refusal always says why.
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
    const HsfRead again = readHsf(writeHsf(longForm).bytes);
    if (!again.file)
        std::abort();
    const HsfFile& a = *read.file;
    const HsfFile& b = *again.file;
    const int compared = a.shortForm ? kVersionValue - 1 : kValueCount;
    for (int k = 1; k <= compared; ++k)
        if (a.value(k) != b.value(k))
            std::abort();
    if (a.cameraName != b.cameraName || a.saveFolder != b.saveFolder)
        std::abort();
    return 0;
}
