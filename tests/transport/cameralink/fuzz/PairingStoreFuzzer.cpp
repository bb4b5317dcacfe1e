// The camera GUIDs taken from a pairing store ("Radiobridge.pref") of any content.

#include <string_view>

#include "BGLDeviceBrowser.h"
#include "platform/plist/PlistFile.h"
#include "platform/plist/PlistValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::plist::Value store;
    if (platform::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), store))
        bellgate::pairedIdentifiersIn(store);
    return 0;
}
