/*
 * Fills one process-wide string map from a single language section of a text file and answers
 * lookups from it; separately it finds and caches the installation's language key from a property
 * list. A load reads the file through GetLine, uses the header tests to find where the section
 * starts and ends, and hands the lines between to GetLocalizedElement. Nothing locks the map or
 * the cached key, so a load must not overlap a lookup on another thread.
 */
#include "app/shared/lang/QM5String.h"

#include "platform/bundle/Bundle.h"
#include "platform/folders/Folders.h"
#include "platform/plist/PlistFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

std::map<std::string, std::string> QM5String::gMapLocalizedStrings;

namespace {

// The path of the file is built in a buffer of this many bytes, NUL included.
constexpr size_t kPathBufferSize = 1024;

// Lowers only A to Z, so the result does not depend on the locale, and UTF-8 bytes above 127 must
// match exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : char(c); };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The prefix must match in its exact case, only the name after it ignores case, and the whole rest
// of the line counts: with the key "en", "HVLANG=EN" matches but "HVLANG=ENG" and "hvlang=EN" do
// not.
bool searchHeader(const std::string& line, const char* key, const std::string& prefix)
{
    if (line.empty() || !key || line.compare(0, prefix.size(), prefix) != 0)
        return false;
    return *key == '\0' || equalsIgnoringAsciiCase(std::string_view(line).substr(prefix.size()), key);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string gPreferencesPrefix = "com.halvo";
std::string gLanguageKey;
bool gLanguageKeyFound = false;

} // namespace

bool QM5String::GetLine(std::FILE* file, std::string& line)
{
    line.clear();
    int c = 0;
    // Tells an empty line, which is still a line, from the end of the file; a last line without a
    // line feed is returned too.
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(char(c));
    }
    if (!any)
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool QM5String::SearchLanguageKey(const std::string& line, const char* key)
{
    return searchHeader(line, key, LANG_STATEMENT);
}

bool QM5String::SearchRegionKey(const std::string& line, const char* key)
{
    return searchHeader(line, key, REGION_STATEMENT);
}

// `to` must not contain `from`: the search resumes at the replacement itself, so the loop would
// never end.
void QM5String::ReplaceString(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos)
        text.replace(pos, from.size(), to);
}

void QM5String::ConvertNewLine(std::string& text) { ReplaceString(text, "\\n", "\n"); }

bool QM5String::GetLocalizedElement(const std::string& line, std::string& key, std::string& value)
{
    // An equals sign at index 3 or lower is refused: "IDS=x" is no entry, "IDSA=x" is one.
    const size_t eq = line.find('=');
    if (line.empty() || eq == std::string::npos || eq < 4)
        return false;
    key = line.substr(0, eq);
    const std::string part = line.substr(eq + 1);
    const size_t first = part.find('"');
    if (first == std::string::npos) {
        value = part;
        return true;
    }
    // The outermost quotes bound the value, so "a "b" c" gives a "b" c; with a lone quote
    // everything after it is taken.
    const size_t last = part.rfind('"');
    value = last == first ? part.substr(first + 1) : part.substr(first + 1, last - first - 1);
    // Must come before the collapse of backslashes: two backslashes and an n become one backslash
    // and a line feed this way, but would end as a line feed alone the other way round.
    ConvertNewLine(value);
    // Runs of backslashes collapse completely: each replacement searches again from where it stood.
    ReplaceString(value, "\\\\", "\\");
    return true;
}

int QM5LoadStrings(const char* language, const char* region, const char* fileName,
                   const std::filesystem::path* resourcesFolder)
{
    if (!language || !fileName)
        return 0;
    if (region && *region == '\0')
        region = nullptr;

    std::filesystem::path folder;
    if (resourcesFolder) {
        folder = *resourcesFolder;
    } else if (auto found = platform::bundle::resourcesFolder()) {
        folder = *found;
    } else {
        return 0;
    }
    const std::string path = (folder / fileName).string();
    // Counts the closing NUL: a path of 1023 bytes still passes, one of 1024 does not.
    if (path.size() + 1 > kPathBufferSize)
        return 0;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return 0;

    auto& table = QM5String::gMapLocalizedStrings;
    // Done only once the file is open, so the earlier failures keep the old strings; pointers
    // handed out by QM5GetLocalizedString die here.
    table.clear();
    // Keeps the name as the file spells it, so a lookup of HVLANG tells which section was really
    // loaded, also after the fallback.
    auto storeHeader = [&](const std::string& line) {
        table.emplace("HVLANG", line.substr(QM5String::LANG_STATEMENT.size()));
    };

    std::string line;
    bool found = false;
    while (QM5String::GetLine(file.get(), line)) {
        if (QM5String::SearchLanguageKey(line, language)) {
            found = true;
            break;
        }
    }
    if (!found) {
        // The language is missing: the file's first section stands in for it.
        std::rewind(file.get());
        while (QM5String::GetLine(file.get(), line)) {
            if (QM5String::SearchLanguageKey(line, "")) {
                found = true;
                break;
            }
        }
        if (!found)
            return 0;
    }
    storeHeader(line);

    // Without a region every block of the section is read. With one, the lines before its header
    // are skipped too, so a region the section lacks leaves only the HVLANG entry and the result
    // is 1.
    bool inRegion = region == nullptr;
    while (QM5String::GetLine(file.get(), line)) {
        if (QM5String::SearchLanguageKey(line, ""))
            break;
        if (region && QM5String::SearchRegionKey(line, region)) {
            inRegion = true;
        } else if (region && QM5String::SearchRegionKey(line, "")) {
            inRegion = false;
        }
        if (!inRegion)
            continue;
        std::string key;
        std::string value;
        if (QM5String::GetLocalizedElement(line, key, value))
            table.emplace(std::move(key), std::move(value)); // the first occurrence wins
    }
    return int(table.size());
}

int QM5LoadStrings(const char* language, const char* fileName, const std::filesystem::path* resourcesFolder)
{
    return QM5LoadStrings(language, nullptr, fileName, resourcesFolder);
}

const char* QM5GetLocalizedString(const char* key)
{
    if (!key)
        return nullptr;
    auto it = QM5String::gMapLocalizedStrings.find(key);
    return it == QM5String::gMapLocalizedStrings.end() ? nullptr : it->second.c_str();
}

bool CreatePropertyString(const std::string& path, const char* key, std::string& out)
{
    if (!key)
        return false;
    const auto read = platform::plist::readFile(path);
    if (read.status != platform::plist::ReadResult::Status::Ok || !read.value.isDictionary())
        return false;
    const auto* entry = read.value.dictionary().find(key);
    if (!entry || !entry->isString() || entry->string().empty())
        return false;
    out = entry->string();
    return true;
}

// Has no effect once a key is cached, since GetQM5LanguageKey then returns before it builds the
// file name.
void SetQM5PreferencesPrefix(const std::string& prefix) { gPreferencesPrefix = prefix; }

void ResetQM5LanguageKeyForTesting()
{
    gLanguageKey.clear();
    gLanguageKeyFound = false;
}

const char* GetQM5LanguageKey()
{
    static const char kEmpty[] = "";
    if (gLanguageKeyFound)
        return gLanguageKey.c_str();
    const std::string name = gPreferencesPrefix + ".Solvane.plist";
    const std::string path = (platform::folders::systemPreferencesFolder() / name).string();
    std::string key;
    // A NUL inside would cut the key short for callers, who get a plain C string.
    if (!CreatePropertyString(path, "language", key) || key.find('\0') != std::string::npos)
        return kEmpty;
    // The key's text holds as many bytes as the key has UTF-16 units: only a
    // key of single-byte characters fits.
    if (std::any_of(key.begin(), key.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; }))
        return kEmpty;
    gLanguageKey = std::move(key);
    gLanguageKeyFound = true;
    return gLanguageKey.c_str();
}
