#pragma once

// The dialog road fixture with the step the multi-setting dialogs' tests
// share: the one entry a press made, checked and undone through the menu.
#include "../app-dialogs/DialogRoadFixture.h"

#include <string_view>

namespace appe2e {

class UndoOneEntry : public DialogRoadFixture {
protected:
    // The entry must name `setting` and the dialog's `notification`.
    void undoAndWait(std::int32_t setting, std::string_view notification)
    {
        ASSERT_EQ(stacks.undoCount(), 1u);
        auto entry = stacks.takeUndo();
        ASSERT_TRUE(entry && std::holds_alternative<utilities::ChangeRecord>(*entry));
        const auto record = std::get<utilities::ChangeRecord>(*entry);
        EXPECT_EQ(record.Cap, setting);
        EXPECT_EQ(record.notificationName, notification);
        stacks.registerUndoRedo(record.Cap, record.Value, record.notificationName);
        posted = 0;
        undoRedo->undo();
        ASSERT_TRUE(waitForPosts(1)) << log();
    }
};

} // namespace appe2e
