#pragma once

// The TXT record of a service as Avahi hands it over: every "key=value" item
// by its key, values as bytes; an item without "=" is a key with no value.

#include "platform/dnssd/DnssdExport.h"
#include "platform/dnssd/Service.h"

struct AvahiStringList;

namespace platform::dnssd {

SLV_DNSSD_API TxtRecord txtRecordOf(AvahiStringList* list);

} // namespace platform::dnssd
