#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The consent dialog's rules, apart from its window.
namespace textpane {

// `resources` is the dialog's own resources folder, an absolute path; any
// other path reads nothing.
//
// The localisation chosen by the command line: the value of the first argument
// (the program's path first) that is a key of "Constants.plist"; "English"
// when none is. Each argument examined is handed to `log`.
std::string chooseLanguage(const std::vector<std::string>& arguments, const std::filesystem::path& resources,
                           const std::function<void(const std::string&)>& log);

using StringsTable = std::map<std::string, std::string>;
// "<language>.lproj/Localizable.strings", else the one at the top of the
// resources; none when neither reads as a dictionary of strings.
std::optional<StringsTable> localizedStringsDictionary(const std::filesystem::path& resources,
                                                       const std::string& language);
// The table's text, or the key itself.
std::string localizedString(const std::optional<StringsTable>& table, const std::string& key);
// "<language>.lproj/Software_Usage_Information.html" when it exists.
std::optional<std::filesystem::path> usageInformationDocument(const std::filesystem::path& resources,
                                                              const std::string& language);

// Next is enabled when the clicked choice is on or has a tag other than 0.
bool nextEnabledAfterChoice(bool choiceOn, long long choiceTag);
// What Next writes on standard output.
std::string answer(bool sendOn, bool doNotSendOn);

} // namespace textpane
