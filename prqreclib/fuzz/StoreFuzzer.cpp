// The store's reading path: property-list bytes (XML or binary) through the
// parser and into records of both generations. A parsed list must survive
// our own XML writer, or a save could leave a store that reads as empty.
#include "CPRQRecLib3.h"
#include "RecVersion.h"
#include "RecordOperations.h"
#include "platform/plist/PlistFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#define STORE_FUZZ_CHECK(condition) \
    do {                            \
        if (!(condition))           \
            std::abort();           \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using platform::plist::Value;
    Value list;
    if (!platform::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), list))
        return 0;

    const std::string xml = platform::plist::toXml(list);
    Value again;
    STORE_FUZZ_CHECK(platform::plist::parse(xml, again));
    const std::string xmlAgain = platform::plist::toXml(again);
    Value third;
    STORE_FUZZ_CHECK(platform::plist::parse(xmlAgain, third));
    STORE_FUZZ_CHECK(platform::plist::toXml(third) == xmlAgain);

    if (!list.isDictionary())
        return 0;
    for (const auto& [group, value] : list.dictionary().entries()) {
        const platform::plist::Dictionary* groupValues = value.isDictionary() ? &value.dictionary() : nullptr;
        PRQRecLib2::CPRQRec2Array records2;
        PRQRecLib3::CPRQRec3Array records3;
        PRQRecRecordOperations::readGroupRecords(group, groupValues, records2);
        PRQRecRecordOperations::readGroupRecords(group, groupValues, records3);
        STORE_FUZZ_CHECK(records2.size() == records3.size());
        for (const auto& record : records3) {
            STORE_FUZZ_CHECK(PRQRecVersion::CompactVersion(record.version).size() == 4);
            STORE_FUZZ_CHECK(record.version.find('\0') == std::string::npos);
        }
    }
    return 0;
}
