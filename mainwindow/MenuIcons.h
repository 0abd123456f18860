// The 32 x 32 pictures of the "Файл" menu, drawn by code.
#pragma once

#include <QIcon>

class QMenu;

enum class MenuPicture { Floppy, Pdf, Exit };

QIcon MenuIcon(MenuPicture picture);

// Shows the menu's icons at their designed size of 32 x 32.
void StyleMenuIcons(QMenu* menu);
