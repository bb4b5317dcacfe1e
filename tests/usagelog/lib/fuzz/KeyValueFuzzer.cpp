// The serialized key-value form as read back from a store file.
#include "CKeyValue.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<char> block(data, data + size);
    CKeyValue store;
    int status = 0, diagnosis = 0;
    store.Deserialize(&status, static_cast<int>(block.size()), block.data(), &diagnosis);
    int count = 0;
    store.GetSize(&count);
    std::vector<int> keys(static_cast<std::size_t>(count));
    store.GetAllKey(keys.data());
    for (int key : keys) {
        int length = 0;
        const char* value = store.GetKeyValue(key, &length, nullptr);
        // Every value must lie inside the block it was read from.
        if (!value || value < block.data() || value + length > block.data() + block.size())
            __builtin_trap();
    }
    return 0;
}
