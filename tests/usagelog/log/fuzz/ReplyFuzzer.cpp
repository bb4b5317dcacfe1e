// Fuzz target of the upload server's reply reader.
#include "ReplyDocument.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input is passed with its exact length and need not end in a null byte; input the parser
    // rejects skips both lookups.
    auto document = ReplyDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (document) {
        (void)document->select("/ulgReply/status");
        (void)document->select("/ulgReply");
    }
    return 0;
}
