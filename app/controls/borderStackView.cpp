/*
 * Adds the border when the layout wakes the view; construction alone adds none.
 */
#include "app/controls/borderStackView.h"

#include "app/shared/Palette.h"

void borderStackView::awakeFromLayout() { addBorder(3.0, Palette::colorC8()); }
