/*
 * Rebuilds the list of programs that pictures can be sent to and corrects the stored choice along
 * the way. Older entries are migrated first, then the image browser is added or removed, then the
 * chosen program is checked, and last the two fixed entries are put at the ends. The list and the
 * choice are changed in place in the options when there are any, and the finished list is also
 * returned.
 */
#include "app/shell/TransferAppList.h"

#include "app/settings/SettingsTexts.h"

#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"

#include <algorithm>
#include <iostream>
#include <iterator>

namespace solvane::shell {

// Zero means both "first" and "absent". The callers below treat only positions above 0 as found,
// so the entry in first place is never erased through this search.
std::size_t findElement(const std::string& value, const std::vector<std::string>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == value)
            return i;
    return 0;
}

std::vector<std::string> getInstalledApplicationInPC(std::optional<settings::OptionsModal>& options,
    const InstalledPrograms& installed)
{
    const std::string doNothing = settings::localizedText(settings::kTransferDoNothingKey);
    const std::string selectAnother = settings::localizedText(settings::kTransferSelectAppKey);
    const std::string browser = settings::localizedText(kTransferPrismetKey);
    settings::TransferModal* t = options ? &options->Transfer : nullptr;
    // Entries that are desktop ids are looked up in the desktop's list when there is one; the
    // others go to the callback, and without a callback they count as not installed.
    auto isInstalled = [&installed](const std::string& entry) {
        if (installed.desktop && options::entryKind(entry) == options::EntryKind::desktopId)
            return installed.desktop->displayName(entry).has_value();
        return installed.isInstalled && installed.isInstalled(entry);
    };
    // Migration comes before the checks below, so that they see entries in their current form and
    // don't discard a choice merely because it was stored under an old name.
    if (t && installed.desktop) {
        const std::vector<std::string> fixed {doNothing, selectAnother, browser};
        const auto apps = installed.desktop->installed();
        auto log = [](const std::string& line) { applog::warning(line); };
        t->image_TransferApp_Array = options::migrateEntries(t->image_TransferApp_Array, fixed, apps, log);
        if (t->image_transfer)
            t->image_transfer = options::migrateEntry(*t->image_transfer, fixed, apps, doNothing, log);
    }

    if (installed.imageBrowserInstalled) {
        std::cout << Constants::PrismetBundleIdentifer << '\n';
        if (t) {
            // Position 1 is the browser's place, whatever stood there.
            auto& list = t->image_TransferApp_Array;
            // With two entries, position 1 is still the select-another entry and must not be
            // overwritten. The insertion below handles that case: do-nothing, select-another
            // becomes do-nothing, browser, select-another.
            if (list.size() > 2)
                list[1] = browser;
            if (t->prismet_Slected)
                t->image_transfer = browser;
            // Inserts only when the browser isn't listed yet; the minimum keeps the insertion
            // point within an empty list.
            if (findElement(browser, list) == 0)
                list.insert(list.begin() + std::min<std::ptrdiff_t>(1, std::ssize(list)), browser);
        }
    } else if (t) {
        auto& list = t->image_TransferApp_Array;
        if (const std::size_t at = findElement(browser, list); at > 0)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        // A choice of the missing browser falls back to do-nothing and its flag is cleared with
        // it, so the two don't contradict each other.
        if (t->image_transfer == browser) {
            t->image_transfer = doNothing;
            t->prismet_Slected = false;
        }
    }

    // An unset choice also differs from the do-nothing text and is checked here as an empty entry.
    if (t && t->image_transfer != doNothing) {
        const std::string choice = t->image_transfer.value_or("");
        if (t->prismet_Slected) {
            if (!installed.imageBrowserInstalled) {
                t->image_transfer = doNothing;
                t->prismet_Slected = false;
            }
        } else if (!isInstalled(choice)) {
            // A program that is gone leaves the list as well as the choice, so it is not offered
            // again.
            auto& list = t->image_TransferApp_Array;
            if (const std::size_t at = findElement(choice, list); at > 0)
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
            t->image_transfer = doNothing;
        }
    }

    std::vector<std::string> appName = t ? t->image_TransferApp_Array : std::vector<std::string>{doNothing, selectAnother};
    if (appName.empty())
        appName = {doNothing, selectAnother};
    // Both ends are rewritten with the texts of the current language, whatever stood there. A list
    // of one entry has the second appended, because its front and back are the same element.
    appName.front() = doNothing;
    if (appName.size() < 2)
        appName.push_back(selectAnother);
    else
        appName.back() = selectAnother;
    if (t)
        t->image_TransferApp_Array = appName;
    return appName;
}

} // namespace solvane::shell
