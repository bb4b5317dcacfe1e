// Arbitrary settings-state files of the older application: the reader stays
// inside the buffer (the sanitizer checks it) and never reports a value for
// a file whose signature does not match.
#include "app/bridge/CHvCameraControl.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::cout.setstate(std::ios::failbit); // the reader's console line is not wanted here
    solvane::bridge::CHvCameraControl control;
    if (control.SetState(data, size) == 0 && control.value("SHD2ISOValue"))
        std::abort();
    return 0;
}
