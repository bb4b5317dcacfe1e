// A radio list as the keyboard meets it in a dialog window opened with the
// keyboard's rules: the first focus lands on the chosen row.
#include "app/panes/settingpane/view/RadioRowListView.h"

#include "../../shared/FakeAppDelegate.h"
#include "../../../platform/ui/QtTestApp.h"

#include "platform/ui/Keyboard.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace solvane::settingpane;

namespace {

class RadioFocus : public QtAppSuite {
protected:
    RadioFocus() { platform::ui::useKeyboardNavigation(*qApp); }
    FakeAppDelegate appDelegateDouble;
};

// The chosen row, wherever it stands, has the first focus and its ring; a
// list with no row chosen leaves the first focus to the first control.
TEST_F(RadioFocus, ADialogOpensWithTheFocusOnTheChosenRow)
{
    const std::vector<std::string> names {"Off", "L_Low", "N_Normal"};
    for (const std::int32_t chosen : {2, 1, 0, -1}) {
        SCOPED_TRACE(chosen);
        QWidget window(nullptr, Qt::Tool);
        auto* layout = new QVBoxLayout(&window);
        auto* list = new RadioRowListView(1.0, &window);
        layout->addWidget(list);
        list->showRows(radioRows(&names, CameraIndex {chosen}, [](const std::string& n) { return n; }), true);
        window.show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        QWidget* expected = list->cell(chosen < 0 ? 0 : std::size_t(chosen)).radioButton;
        EXPECT_EQ(window.focusWidget(), expected);
        EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange)) << "the first focus shows no ring";
    }
}

} // namespace
