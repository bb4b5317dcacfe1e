// A camera's TXT record as it comes off the network (DNS TXT data: a length
// byte before each "key=value" string), read by Avahi into its list, turned
// into the service's record and read by the browser for the camera's
// identity and mode.

#include <avahi-common/strlst.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "BGLBonjourBrowser.h"
#include "platform/dnssd/AvahiTxt.h"
#include "platform/dnssd/Service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AvahiStringList* list = nullptr;
    if (avahi_string_list_parse(data, size, &list) != 0)
        return 0;
    platform::dnssd::TxtRecord txt = platform::dnssd::txtRecordOf(list);
    avahi_string_list_free(list);

    auto service = std::make_shared<platform::dnssd::Service>("camera", "_ptp._tcp.", "local.");
    service->setResolved("camera.local", 15740, {"127.0.0.1"}, std::move(txt));
    {
        bellgate::BGLBonjourBrowser browser;
        // A resolved service is read at once.
        browser.didFindService(service, false);
        browser.didRemoveService(service, false);
    }
    bellgate::previousGuid.reset();
    bellgate::mVid.reset();
    bellgate::mPid.reset();
    bellgate::mSeq.reset();
    bellgate::mVer.reset();
    return 0;
}
