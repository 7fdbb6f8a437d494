#pragma once
class QWidget;

namespace Fncts {

// Moves each control of a dialog vertically by the amount of its kind, once,
// as the dialog opens: single-line text fields and up/down arrows one point
// up, sliders two points down, every other kind stays.
void DecPosCtrl(QWidget *window);

} // namespace Fncts
