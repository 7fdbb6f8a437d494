#pragma once
#include <QString>

namespace Fncts {

// The plain message box of developer messages and start-up failures.
void MsgBox(const QString &text);

// "Error ! Please contact the authors." and, on the next line, the detail.
QString DevErrorText(const QString &detail);

// The three-line form: "Error !", "Please contact the authors." and the detail.
QString DevErrorLines(const QString &detail);

} // namespace Fncts
