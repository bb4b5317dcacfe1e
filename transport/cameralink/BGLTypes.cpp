/*
 * Defines the process-wide settings, the named text constants and an executor bound to the calling
 * thread's run loop.
 */
#include "BGLTypes.h"

#include <cstdlib>

namespace bellgate {

BGLSettings& bglSettings()
{
    // The environment is read once, on the first call; later changes to it have no effect, but
    // callers can alter the settings through the returned reference.
    static BGLSettings settings = [] {
        BGLSettings s;
        // Unset, non-numeric, zero and negative values all leave the default in place.
        if (const char* ms = std::getenv("SOLVANE_PTPIP_RESPONSE_TIMEOUT_MS"); ms && std::atol(ms) > 0)
            s.responseTimeout = std::chrono::milliseconds(std::atol(ms));
        if (const char* ms = std::getenv("SOLVANE_PTPIP_OPERATION_TIMEOUT_MS"); ms && std::atol(ms) > 0)
            s.operationTimeout = std::chrono::milliseconds(std::atol(ms));
        return s;
    }();
    return settings;
}

// The header's extern declarations give these const pointers external linkage; without them each
// would be private to this source.
#define BGL_TEXT(name) const char* const name = #name
BGL_TEXT(BGLTransportTypeUSB);
BGL_TEXT(BGLTransportTypeFireWire);
BGL_TEXT(BGLTransportTypeBluetooth);
BGL_TEXT(BGLTransportTypeTCPIP);
BGL_TEXT(BGLTransportTypeMassStorage);
BGL_TEXT(BGLCameraDeviceCanTakePicture);
BGL_TEXT(BGLCameraDeviceCanTakePictureUsingShutterReleaseOnCamera);
BGL_TEXT(BGLCameraDeviceCanDeleteOneFile);
BGL_TEXT(BGLCameraDeviceCanDeleteAllFiles);
BGL_TEXT(BGLCameraDeviceCanSyncClock);
BGL_TEXT(BGLCameraDeviceCanReceiveFile);
BGL_TEXT(BGLCameraDeviceCanAcceptPTPCommands);
#undef BGL_TEXT

} // namespace bellgate

#include "platform/runloop/RunLoop.h"

namespace bellgate {
std::function<void(std::function<void()>)> currentLoopExecutor()
{
    // Held weakly, so the executor may outlive its loop; tasks handed over after that are dropped.
    std::weak_ptr<platform::RunLoop> loop = platform::RunLoop::current().shared();
    return [loop](std::function<void()> task) {
        if (auto l = loop.lock())
            l->post(std::move(task));
    };
}
} // namespace bellgate
