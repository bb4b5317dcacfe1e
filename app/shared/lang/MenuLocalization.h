#pragma once

#include "platform/ui/Menu.h"

// localizeItem: menu titles in the layouts are keys; each becomes its text,
// and a title that is no key (or is already a text) stays as it is.
int localizeItem(QMenu& menu);
int localizeItem(QAction& item);
