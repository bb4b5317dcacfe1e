#pragma once

#include "app/panes/settingpane/view/SettingDialogVC.h"

#include "../../../platform/ui/Screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Draws a dialog made at 100 % and at 150 % into build/screens/, under its
// layout's name.
template <class Dialog> void drawBothSizes(const std::function<std::unique_ptr<Dialog>(bool big)>& open)
{
    for (bool big : {false, true}) {
        auto d = open(big);
        d->show();
        d->adjustSize();
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
}
