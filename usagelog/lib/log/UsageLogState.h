#pragma once

// The process-wide lists behind the usage log. They outlive the library's
// shared objects; calls of one process are made one at a time.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// One named value. `values` holds count × kind bytes plus one NUL, or nothing.
struct TAG_GLOG_KEY_VALUE {
    std::uint16_t productId = 0;
    std::int32_t key = 0;
    std::string name;          // empty: no name
    std::int8_t kind = 0;      // 1 text bytes, 4 int32, 8 double
    std::int32_t count = 0;
    std::vector<char> values;

    bool hasValues() const { return count > 0 && !values.empty(); }
    void empty()
    {
        name.clear();
        values.clear();
        count = 0;
    }
};

// One dated log entry; for kind 1 `count` is the number of texts.
struct TAG_GLOG_LOG {
    std::uint16_t productId = 0;
    char date[7] = {};
    std::int32_t key = 0;
    std::string name;
    std::uint8_t kind = 0;
    std::int32_t count = 0;
    std::vector<char> values;
};

namespace usagelog {

std::vector<TAG_GLOG_KEY_VALUE>& keyValues();
std::vector<TAG_GLOG_LOG>& logEntries();
int& recordingMode();
// Products whose store file exists but could not be read at their last
// opening: saving them would replace values that were never loaded.
std::set<std::uint16_t>& unreadProducts();

// What a value may hold so that the store format carries it (a save leaves
// out the others), and so that it also fits one upload item in an empty
// chunk (an upload leaves out the others). Values of any size are kept in
// memory.
inline constexpr int kMaxNameBytes = 255;
inline constexpr int kMaxCount = 65535;
inline constexpr int kMaxItemBytes = 48460;
bool fitsStore(std::size_t nameLength, long long count);
bool fitsChunk(std::size_t nameLength, long long count, int kind);

// Sealing and the two files of a product (kind 10 store, 11 log), under the
// product's store lock. Reads report false when the file exists but cannot be
// read; a missing file reads as empty.
bool readProductFile(std::uint16_t productId, int kind, std::vector<char>& bytes, bool& existed);
bool writeProductFile(std::uint16_t productId, int kind, const std::vector<char>& data);
bool openSealed(const std::vector<char>& sealed, std::vector<char>& plain);

} // namespace usagelog
