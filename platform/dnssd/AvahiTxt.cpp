#include "platform/dnssd/AvahiTxt.h"

#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>

namespace platform::dnssd {

TxtRecord txtRecordOf(AvahiStringList* list)
{
    TxtRecord txt;
    for (AvahiStringList* item = list; item; item = avahi_string_list_get_next(item)) {
        char* key = nullptr;
        char* value = nullptr;
        size_t size = 0;
        if (avahi_string_list_get_pair(item, &key, &value, &size) != 0)
            continue;
        txt[key] = value ? std::vector<std::uint8_t>(value, value + size) : std::vector<std::uint8_t>{};
        avahi_free(key);
        avahi_free(value);
    }
    return txt;
}

} // namespace platform::dnssd
