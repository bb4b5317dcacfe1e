// Discovery from the static DNS-SD list: the list's JSON, each entry's TXT
// record and the camera mode read from it.

#include <cstdlib>
#include <string>

#include "BGLBonjourBrowser.h"
#include "platform/runloop/RunLoop.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
    ::setenv("SOLVANE_DNSSD_STATIC", std::string(reinterpret_cast<const char*>(data), size).c_str(), 1);
    {
        bellgate::BGLBonjourBrowser browser;
        browser.startBrowsing();
        // Reports and resolutions are posted to this thread's loop.
        for (int turn = 0; turn < 64; ++turn)
            if (platform::RunLoop::current().runOnce(std::chrono::milliseconds(0)) !=
                platform::RunLoop::RunResult::handledSource)
                break;
        browser.stopBrowsingWithStatus("done");
    }
    bellgate::previousGuid.reset();
    return 0;
}
