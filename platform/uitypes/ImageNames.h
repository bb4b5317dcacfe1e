#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// The names of the application's images, without their pixels: the rows of
// the table "images.table",
//     name  drawing  [key=value ...]
// A name with spaces is written in double quotes ("Disclosure On"); lines
// starting with "#" and blank lines are ignored; the first row of a name holds.
// Decision code and its tests check names here; platform/ui draws them.
class ImageTable {
public:
    struct Entry {
        std::string name;
        std::string drawing;
        std::map<std::string, std::string> parameters;
        double scale = 1;
    };

    ImageTable() = default;
    // The table in `imagesFolder`; empty when the folder holds none.
    explicit ImageTable(const std::filesystem::path& imagesFolder);

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // Parses one table line; false for a comment, a blank or a malformed line.
    static bool parseLine(std::string_view line, Entry& out);

private:
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

} // namespace platform::ui
