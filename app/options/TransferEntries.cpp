/*
 * Decides by its text alone what a stored transfer entry may start, and hands a saved file to the
 * application it names. entryKind is the gate for both uses: the hand-off refuses an entry of kind
 * none, while migration tries to turn such an entry into an installed application's id by its
 * name. Nothing is kept between calls; installed applications and launching come in through the
 * arguments.
 */
#include "app/options/TransferEntries.h"

#include <algorithm>

namespace solvane::options {

EntryKind entryKind(std::string_view entry)
{
    if (entry.empty() || entry.find('\0') != std::string_view::npos)
        return EntryKind::none;
    if (entry.front() == '/')
        return entry.find("/../") == std::string_view::npos && !entry.ends_with("/..") ? EntryKind::executable
                                                                                     : EntryKind::none;
    // Ids are limited to ASCII letters, digits, dot, hyphen and underscore, so one with a slash or
    // space is refused. The suffix takes 8 characters: "a.desktop" has 9 and passes, a bare
    // ".desktop" does not.
    const bool plain = std::all_of(entry.begin(), entry.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'
            || c == '_';
    });
    return plain && entry.ends_with(".desktop") && entry.size() > 8 ? EntryKind::desktopId : EntryKind::none;
}

bool imageBrowserInstalled(const DesktopApps& apps)
{
    return apps.displayName(kImageBrowserDesktopId).has_value();
}

bool sendItemToImageBrowser(const std::string& file, const DesktopApps& apps)
{
    if (file.empty() || file.front() != '/' || !imageBrowserInstalled(apps))
        return false;
    return apps.launch(kImageBrowserDesktopId, file);
}

bool handOffSavedFile(const std::optional<std::string>& chosen, const std::string& file, const DesktopApps& apps,
    const std::string& browserTitle)
{
    if (!chosen || file.empty())
        return false;
    // Compared before the kind is checked, since a title with a space, for instance, has kind none
    // and would be refused below.
    if (!browserTitle.empty() && *chosen == browserTitle)
        return sendItemToImageBrowser(file, apps);
    if (entryKind(*chosen) == EntryKind::none)
        return false;
    return apps.launch(*chosen, file);
}

namespace {

std::optional<std::string> matchByName(const std::string& name, const std::vector<InstalledApp>& installed)
{
    std::optional<std::string> found;
    for (const InstalledApp& a : installed) {
        if (a.name != name)
            continue;
        // Two applications of one name: which one was meant cannot be told.
        if (found)
            return std::nullopt;
        found = a.id;
    }
    return found;
}

bool kept(const std::string& entry, const std::vector<std::string>& keep)
{
    return std::find(keep.begin(), keep.end(), entry) != keep.end() || entryKind(entry) != EntryKind::none;
}

} // namespace

std::vector<std::string> migrateEntries(const std::vector<std::string>& stored, const std::vector<std::string>& keep,
    const std::vector<InstalledApp>& installed, const std::function<void(const std::string&)>& log)
{
    std::vector<std::string> out;
    for (const std::string& e : stored) {
        // An entry of valid form stays even when its application is not installed; only the others
        // are looked up by name.
        std::optional<std::string> now = kept(e, keep) ? std::optional(e) : matchByName(e, installed);
        if (!now) {
            if (log)
                log("transfer application \"" + e + "\" matches no installed application; dropped");
            continue;
        }
        // Checked after the lookup, so a name and the id it resolves to leave one entry, at the
        // place of the first.
        if (std::find(out.begin(), out.end(), *now) == out.end())
            out.push_back(*now);
    }
    return out;
}

std::string migrateEntry(const std::string& stored, const std::vector<std::string>& keep,
    const std::vector<InstalledApp>& installed, const std::string& fallback,
    const std::function<void(const std::string&)>& log)
{
    const auto list = migrateEntries({stored}, keep, installed, log);
    return list.empty() ? fallback : list.front();
}

std::vector<InstalledApp> offeredApplications(
    const std::vector<InstalledApp>& installed, const std::vector<std::string>& listed)
{
    std::vector<InstalledApp> out;
    for (const InstalledApp& a : installed)
        if (a.id != kImageBrowserDesktopId && std::find(listed.begin(), listed.end(), a.id) == listed.end())
            out.push_back(a);
    return out;
}

} // namespace solvane::options
