#pragma once
// Answers the program's file dialogs (Qt's own widget dialog) as a user does.
#include "ModalAnswerer.h"

class QFileDialog;

// Goes to the folder of `path`, types its name and presses the dialog's
// button: the dialog's own checks run (a folder typed is entered, an
// existing file asks before it is replaced).
void typeFileChoice(QFileDialog *dialog, const QString &path);

// The next modal dialog is a file dialog: chooses `path` in it as
// typeFileChoice does, or cancels it when `path` is empty.
ModalAnswerer &chooseFile(ModalAnswerer &answerer, const QString &path);
