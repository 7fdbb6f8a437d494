#pragma once
// The program's document types: one, the saved game. Declared once at
// program start, before the application object exists.
#include <QList>
#include <QString>

namespace FileTypes {

struct FileType
{
    QString name;       // shown in the dialogs' type filter
    QString extension;  // with its leading dot
    QString creator;    // the creator code, kept with the type
    QString conformsTo; // the kind of content
    QString identifier; // the program's reverse-domain identifier
};

// Appends the program's types to the list; a second call adds nothing.
void Declare();
// Every declared type.
const QList<FileType> &All();
// The saved-game document: "Doc Kolvenda", ".kolvenda".
const FileType &MonApp();

// The type as a file dialog's name filter: "Doc Kolvenda (*.kolvenda)".
QString DialogFilter(const FileType &type);

} // namespace FileTypes
