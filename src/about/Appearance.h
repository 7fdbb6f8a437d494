#pragma once
// Qt has no query of the desktop's colour scheme: the program is drawn in
// the dark appearance when its palette's window colour is darker than its
// text colour.
class QPalette;

bool isDarkAppearance(const QPalette &palette);
