/*
 * Loads the rows of images.table into a vector, with a map from each name to the position of its
 * row. The constructor hands each line to parseLine and skips what that refuses, so a bad row
 * costs only itself.
 */
#include "platform/uitypes/ImageNames.h"

#include <fstream>
#include <iomanip>
#include <sstream>

namespace platform::ui {

namespace {

bool safeName(std::string_view s)
{
    // Drawing names come from a shipped file but still stay inside the folder.
    return !s.empty() && s.find('/') == std::string_view::npos && s.find("..") == std::string_view::npos;
}

} // namespace

bool ImageTable::parseLine(std::string_view line, Entry& out)
{
    std::istringstream in {std::string(line)};
    Entry e;
    // A name with spaces is written in double quotes.
    if (!(in >> std::quoted(e.name)) || e.name.empty() || e.name.front() == '#' || !(in >> e.drawing) || !safeName(e.drawing))
        return false;
    std::string word;
    while (in >> word) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0)
            return false;
        // A key given twice keeps its last value, and "key=" stores an empty one.
        e.parameters[word.substr(0, eq)] = word.substr(eq + 1);
    }
    if (auto it = e.parameters.find("scale"); it != e.parameters.end()) {
        try {
            e.scale = std::stod(it->second);
        } catch (...) {
            return false;
        }
        // The range is negated so that NaN, which std::stod can return, is refused as well; 8
        // passes, 0 and 8.5 do not.
        if (!(e.scale > 0 && e.scale <= 8))
            return false;
    }
    // Only a complete row reaches out; a refused line leaves it untouched.
    out = std::move(e);
    return true;
}

ImageTable::ImageTable(const std::filesystem::path& imagesFolder)
{
    std::ifstream in(imagesFolder / "images.table");
    std::string line;
    while (std::getline(in, line)) {
        Entry e;
        if (!parseLine(line, e))
            continue;
        if (index_.count(e.name))
            continue;
        // Taken before the push, so size() is the position the entry is about to get.
        index_.emplace(e.name, entries_.size());
        entries_.push_back(std::move(e));
    }
}

const ImageTable::Entry* ImageTable::find(std::string_view name) const
{
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

} // namespace platform::ui
