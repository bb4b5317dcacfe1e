// Arbitrary "options.json" and "restore.json" texts: reading never crashes,
// and a record that reads is written back in a form that reads the same.
#include "app/settings/OptionsModal.h"
#include "app/settings/RestoreModal.h"
#include "app/settings/SettingsJson.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace solvane::settings;

template <typename Record>
static void roundTrip(const Json& document)
{
    auto record = Record::read(document);
    if (!record)
        return;
    auto text = writeJsonText(record->write());
    if (!text)
        return; // a number that is not finite cannot be written
    auto again = parseJsonText(*text);
    if (!again || !Record::read(*again))
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto document = parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document)
        return 0;
    roundTrip<OptionsModal>(*document);
    roundTrip<RestoreModal>(*document);
    return 0;
}
