#include "app/options/TransferEntries.h"

#include "app/shared/AppLog.h"

#include "platform/launch/Launch.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <filesystem>
#include <memory>

namespace solvane::options {

namespace {

template <class T> struct GUnref {
    void operator()(T* p) const { g_object_unref(p); }
};
template <class T> using GPtr = std::unique_ptr<T, GUnref<T>>;

class GioDesktopApps final : public DesktopApps {
public:
    std::vector<InstalledApp> installed() const override
    {
        std::vector<InstalledApp> out;
        GList* all = g_app_info_get_all();
        for (GList* l = all; l; l = l->next) {
            auto* info = G_APP_INFO(l->data);
            const char* id = g_app_info_get_id(info);
            if (id && g_app_info_should_show(info))
                out.push_back({id, g_app_info_get_display_name(info)});
        }
        g_list_free_full(all, g_object_unref);
        return out;
    }

    std::optional<std::string> displayName(const std::string& entry) const override
    {
        switch (entryKind(entry)) {
        case EntryKind::desktopId:
            if (GPtr<GDesktopAppInfo> info {g_desktop_app_info_new(entry.c_str())})
                return std::string(g_app_info_get_display_name(G_APP_INFO(info.get())));
            return std::nullopt;
        case EntryKind::executable:
            if (g_file_test(entry.c_str(), G_FILE_TEST_IS_EXECUTABLE) && !g_file_test(entry.c_str(), G_FILE_TEST_IS_DIR))
                return std::filesystem::path(entry).filename().string();
            return std::nullopt;
        case EntryKind::none:
            break;
        }
        return std::nullopt;
    }

    bool launch(const std::string& entry, const std::string& file) const override
    {
        switch (entryKind(entry)) {
        case EntryKind::desktopId: {
            GPtr<GDesktopAppInfo> info {g_desktop_app_info_new(entry.c_str())};
            if (!info)
                return false;
            // GIO expands the entry's field codes with the file itself.
            GPtr<GFile> f {g_file_new_for_path(file.c_str())};
            GList files {f.get(), nullptr, nullptr};
            GError* error = nullptr;
            const bool ok = g_app_info_launch(G_APP_INFO(info.get()), &files, nullptr, &error);
            if (error) {
                applog::warning(std::string("transfer application: ") + error->message);
                g_error_free(error);
            }
            return ok;
        }
        case EntryKind::executable: {
            std::error_code error;
            const bool ok = platform::launch::spawnDetached(entry, {file}, error).has_value();
            if (!ok)
                applog::warning("transfer application: " + error.message());
            return ok;
        }
        case EntryKind::none:
            break;
        }
        return false;
    }
};

} // namespace

bool openWithDefaultHandler(const std::string& file)
{
    GError* error = nullptr;
    char* uri = g_filename_to_uri(file.c_str(), nullptr, &error);
    const bool ok = uri && g_app_info_launch_default_for_uri(uri, nullptr, &error);
    g_free(uri);
    if (error) {
        applog::warning(std::string("opening ") + file + ": " + error->message);
        g_error_free(error);
    }
    return ok;
}

const DesktopApps& desktopApps()
{
    static const GioDesktopApps apps;
    return apps;
}

} // namespace solvane::options
