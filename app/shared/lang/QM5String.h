#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

// The reader of the language file: one process-wide string table filled from
// one language section of a file such as "SolvaneLang.nlf".
//
// File format: UTF-8 lines ending in a line feed (one carriage return before
// it is dropped). "HVLANG=<name>" starts a language section, "HVREGION=<name>"
// a region block inside it; any line whose first "=" stands at column 4 or
// later is an entry "KEY=value"; every other line is ignored (comments, blank
// lines). A value with double quotes is the text between the first and the
// last of them, with "\n" made a line feed and runs of backslashes made one;
// a value without double quotes is taken as written. The first entry of a key wins.
class QM5String {
public:
    static inline const std::string LANG_STATEMENT = "HVLANG=";
    static inline const std::string REGION_STATEMENT = "HVREGION=";

    // Key bytes to value bytes, compared by bytes.
    static std::map<std::string, std::string> gMapLocalizedStrings;

    // One line without its line feed and trailing carriage return; false at the end of the file.
    static bool GetLine(std::FILE* file, std::string& line);
    // The line is a header for `key` (any header when `key` is empty), ignoring ASCII case.
    static bool SearchLanguageKey(const std::string& line, const char* key);
    static bool SearchRegionKey(const std::string& line, const char* key);
    static bool GetLocalizedElement(const std::string& line, std::string& key, std::string& value);
    // Every backslash followed by "n" becomes a line feed.
    static void ConvertNewLine(std::string& text);
    // Every occurrence of `from` becomes `to`, searching again from the replacement.
    static void ReplaceString(std::string& text, const std::string& from, const std::string& to);
};

// Loads the section of `language` (the first section when the file lacks it),
// only the block of `region` when one is given, from `fileName` in
// `resourcesFolder` (the application's Resources when null). Returns the number
// of entries in the table, 0 on any failure (the table is then untouched
// unless the file opened but had no language header, which empties it).
int QM5LoadStrings(const char* language, const char* region, const char* fileName,
                   const std::filesystem::path* resourcesFolder = nullptr);
int QM5LoadStrings(const char* language, const char* fileName, const std::filesystem::path* resourcesFolder = nullptr);

// The value of `key`, or nullptr when there is none. Valid until the next load.
const char* QM5GetLocalizedString(const char* key);

// The language key of the installation: the string "language" of the local
// preferences file "<prefix>.Solvane.plist" in the system preferences folder.
// Empty when it cannot be read (a later call tries again).
const char* GetQM5LanguageKey();
// The maker's reverse-domain prefix of that file name; a setting.
void SetQM5PreferencesPrefix(const std::string& prefix);
// Tests: forget the cached key.
void ResetQM5LanguageKeyForTesting();

// A copy of the non-empty string `key` of the property-list dictionary at
// `path`; empty optional-like result (false) when there is none.
bool CreatePropertyString(const std::string& path, const char* key, std::string& out);
