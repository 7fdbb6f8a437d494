#include "FileDialogs.h"
#include "FileItems.h"
#include "UtilityDialogFrame.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Fncts {

namespace {

// The folder a dialog opens in. For saving, `suggestedName` receives the
// initial file's name without its extension when the caller gave no name.
QString startingFolder(const QFileInfo &initialItem, QString *suggestedName)
{
    if (!IsNone_f(initialItem)) {
        if (IsDoss_f(initialItem))
            return initialItem.absoluteFilePath();
        const QString path = QDir::cleanPath(initialItem.absoluteFilePath());
        if (path != QLatin1String("/")) {
            if (suggestedName && suggestedName->isEmpty()) {
                *suggestedName = NrmStgEnc(initialItem.fileName(), NrmDefault);
                suggestedName->chop(NrmStgEnc(Extension_f(initialItem, true), NrmDefault).size());
            }
            return QFileInfo(path).absolutePath();
        }
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    // The program's folder is read-only once installed: a first save there
    // would fail. The home folder is the user's own.
    const QString home = QDir::homePath();
    if (QFileInfo(home).isDir())
        return home;
    return RetDossCetApp().absoluteFilePath();
}

// The extension of a filter's first pattern, "kolvenda" in
// "Doc Kolvenda (*.kolvenda)": a name saved without it would be filtered out
// of the open dialog and refused by the file manager's hand-over.
QString extensionOf(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s()*]+)"));
    return pattern.match(filter).captured(1);
}

// Qt's own dialog, but for a name typed that starts with ":": Qt takes it
// for one of its resources, which it refuses to open and saves nowhere; said
// from the dialog's folder, it is the file there.
class FileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name && name->text().startsWith(QLatin1Char(':')))
            name->setText(QStringLiteral("./") + name->text());
        QFileDialog::accept();
    }
};

QFileInfo showFileDialog(QFileDialog::AcceptMode mode, const QFileInfo &initialItem, const QString &prompt,
                         const QString &filter, QString *suggestedName, QWidget *window, bool block)
{
    const UtilityDialogFrame frame(window, block);
    FileDialog dialog(frame.parent());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(frame.modality());
    // Qt's dialog has no place for a prompt of its own: its title holds it.
    dialog.setWindowTitle(prompt);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDirectory(startingFolder(initialItem, suggestedName));
    // The filter first: choosing a filter rewrites the extension of a name
    // already proposed.
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(extensionOf(filter));
    if (suggestedName)
        dialog.selectFile(*suggestedName);

    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    return chosen ? QFileInfo(QDir::cleanPath(dialog.selectedFiles().constFirst())) : QFileInfo();
}

} // namespace

QFileInfo MyDialogLoad(const QFileInfo &initialItem, const QString &prompt, const QString &filter,
                       QWidget *window, bool block)
{
    return showFileDialog(QFileDialog::AcceptOpen, initialItem, prompt, filter, nullptr, window, block);
}

QFileInfo MyDialogSave(const QFileInfo &initialItem, const QString &prompt, const QString &filter,
                       const QString &suggestedName, QWidget *window, bool block)
{
    QString name = suggestedName;
    return showFileDialog(QFileDialog::AcceptSave, initialItem, prompt, filter, &name, window, block);
}

} // namespace Fncts
