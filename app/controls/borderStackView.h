#pragma once

#include "platform/ui/View.h"

// The framed content area of the setting dialogs: a 3-point border in the
// palette's light grey, given when the view comes from a layout.
class borderStackView : public platform::ui::View {
public:
    using View::View;
    void awakeFromLayout();
};
