#include "borderStackView.h"

#include "Palette.h"

void borderStackView::awakeFromLayout() { addBorder(3.0, Palette::colorC8()); }
