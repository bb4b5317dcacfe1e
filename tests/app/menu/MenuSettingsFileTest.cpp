// The settings-file rows of the menu's controller: nothing before the
// settings-file controller is bound, then its open and save panels.
#include "MenuDoubles.h"
#include "app/menu/ApplicationMenuController.h"
#include "app/settingsfile/controller/SettingsFileMenuRows.h"

#include "../../platform/ui/QtTestApp.h"

#include "../shared/SettingsFileHostDouble.h"
#include "../utilities/AppServicesDouble.h"
#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"

#include <QApplication>
#include <QFileDialog>

#include <filesystem>

using namespace solvane;

namespace {

class MenuSettingsFile : public QtAppSuite { };

// Finds a visible file dialog of the given mode among the top-level widgets, or null. The
// visibility test matters because a closed dialog may still exist as a widget, and the mode tells
// the open panel from the save panel.
QFileDialog* shownPanel(QFileDialog::AcceptMode mode)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible() && d->acceptMode() == mode)
            return d;
    return nullptr;
}

} // namespace

// Runs both rows unbound, then bound, then posts the closing notification. Panels are looked up
// straight after each call, so the rows must show them without blocking: a modal loop would hold
// the test there.
TEST_F(MenuSettingsFile, RowsOpenTheBoundControllersPanels)
{
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    MenuHostDouble host;
    SettingsFileHostDouble files; // no camera connected; outlives the menu's rows
    UndoHostDouble undoHost;
    menu::ApplicationMenuController menu(app, host, undoHost, host);
    menu.readtheConfigurationFile();
    menu.savetheConfigurationFile();
    EXPECT_EQ(shownPanel(QFileDialog::AcceptOpen), nullptr);
    EXPECT_EQ(shownPanel(QFileDialog::AcceptSave), nullptr);

    // A reference, not a copy, so the later checks see what the rows add to it.
    const std::vector<bool>& modal = files.modal;
    settingsfile::SettingsFileContext c;
    c.documentsFolder = std::filesystem::temp_directory_path().string();
    menu.bindSettingsFile(std::make_unique<settingsfile::SettingsFileMenuRows>(files, files, std::move(c)));

    menu.readtheConfigurationFile();
    QFileDialog* open = shownPanel(QFileDialog::AcceptOpen);
    ASSERT_NE(open, nullptr);
    // The temporary folder may be reached through a symbolic link; `canonical` resolves it to
    // compare with the path expected from the panel.
    EXPECT_EQ(std::filesystem::path(open->directory().absolutePath().toStdString()),
        std::filesystem::canonical(std::filesystem::temp_directory_path()));
    // Exactly one entry is expected: opening the panel reports modal once, and the unbound calls
    // before it reported nothing.
    EXPECT_EQ(modal, std::vector<bool> {true});

    menu.savetheConfigurationFile();
    QFileDialog* save = shownPanel(QFileDialog::AcceptSave);
    ASSERT_NE(save, nullptr);
    // `value(0)` yields an empty string for an empty selection, so the check fails instead of
    // reading past the list.
    EXPECT_EQ(save->selectedFiles().value(0).endsWith("Solvane.hsf"), true);
    // A disconnection or a shooting closes the panel and gives the menu back.
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::close_NSOpenSavePanel_DisplayNotif));
    // No event loop is turned between the post and these checks, so the panels have to be hidden
    // by the time `post` returns.
    EXPECT_EQ(shownPanel(QFileDialog::AcceptOpen), nullptr);
    EXPECT_EQ(shownPanel(QFileDialog::AcceptSave), nullptr);
    // Stops the test on an empty list, where `back()` would be undefined.
    ASSERT_FALSE(modal.empty());
    EXPECT_FALSE(modal.back());
}
