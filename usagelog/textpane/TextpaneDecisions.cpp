/*
 * Turns command-line arguments into a language, the language into texts and a document from the
 * resources folder, and the state of two choices into an answer. Nothing is kept between calls:
 * the caller passes chooseLanguage's result to localizedStringsDictionary and
 * usageInformationDocument, and the resulting table to localizedString. Files that cannot be used
 * lead to a fallback or an empty optional.
 */
#include "TextpaneDecisions.h"

#include "platform/plist/PlistFile.h"

namespace textpane {

namespace {

// The resources are those of the installed tree; a folder that is not an
// absolute path (none was found) gives nothing, never files of the folder
// the program happens to be started in.
bool usableResources(const std::filesystem::path& resources) { return resources.is_absolute(); }

std::optional<platform::plist::Value> readDictionary(const std::filesystem::path& file)
{
    // Joining a name to an empty or relative folder stays relative, so testing the joined path is
    // enough: an empty folder gives "Constants.plist", which is refused.
    if (!usableResources(file))
        return std::nullopt;
    auto read = platform::plist::readFile(file.string());
    if (read.status != platform::plist::ReadResult::Status::Ok || !read.value.isDictionary())
        return std::nullopt;
    return std::move(read.value);
}

bool safeLanguage(const std::string& language)
{
    // A value of Constants.plist names a folder beside it, nothing else.
    return !language.empty() && language.find('/') == std::string::npos && language != "." && language != "..";
}

} // namespace

std::string chooseLanguage(const std::vector<std::string>& arguments, const std::filesystem::path& resources,
                           const std::function<void(const std::string&)>& log)
{
    for (const auto& argument : arguments) {
        // Logged before the lookup, and the first match returns: if the second of three arguments
        // matches, the third is never logged.
        if (log)
            log(argument);
        const auto constants = readDictionary(resources / "Constants.plist");
        // Going on instead of returning keeps the remaining arguments logged when the file cannot
        // be read.
        if (!constants)
            continue;
        const auto* value = constants->dictionary().find(argument);
        if (value && value->isString())
            return value->string();
    }
    return "English";
}

std::optional<StringsTable> localizedStringsDictionary(const std::filesystem::path& resources,
                                                       const std::string& language)
{
    std::optional<platform::plist::Value> dict;
    if (safeLanguage(language))
        dict = readDictionary(resources / (language + ".lproj") / "Localizable.strings");
    // The fallback is for the whole file: a key missing from a language file that was read is not
    // looked up here.
    if (!dict)
        dict = readDictionary(resources / "Localizable.strings");
    if (!dict)
        return std::nullopt;
    StringsTable table;
    for (const auto& [key, value] : dict->dictionary().entries()) {
        // An entry that is not a string is dropped, so localizedString later returns its key.
        if (value.isString())
            table.emplace(key, value.string());
    }
    return table;
}

std::string localizedString(const std::optional<StringsTable>& table, const std::string& key)
{
    if (!table)
        return key;
    auto it = table->find(key);
    return it == table->end() ? key : it->second;
}

std::optional<std::filesystem::path> usageInformationDocument(const std::filesystem::path& resources,
                                                              const std::string& language)
{
    if (!safeLanguage(language) || !usableResources(resources))
        return std::nullopt;
    const auto path = resources / (language + ".lproj") / "Software_Usage_Information.html";
    std::error_code ec;
    // With the error code a failed lookup gives false instead of throwing; a directory of that
    // name is refused too.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    return path;
}

// A choice tagged 1 enables Next even when off; one tagged 0 must be on.
bool nextEnabledAfterChoice(bool choiceOn, long long choiceTag) { return choiceOn || choiceTag != 0; }

std::string answer(bool sendOn, bool doNotSendOn)
{
    if (sendOn)
        return "1";
    if (doNotSendOn)
        return "0";
    return "<!> no selected.";
}

} // namespace textpane
