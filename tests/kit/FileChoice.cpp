/*
 * Fills in Qt's widget file dialog and accepts or cancels it, from an action that chooseFile
 * leaves with the ModalAnswerer.
 */
#include "FileChoice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

void typeFileChoice(QFileDialog *dialog, const QString &path)
{
    dialog->setDirectory(QFileInfo(path).absolutePath());
    // Found by the object name Qt gives it; if it is absent, QVERIFY returns before accept.
    auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameEdit);
    nameEdit->setText(QFileInfo(path).fileName());
    // QFileDialog's own accept, with its checks (QDialog's is public).
    static_cast<QDialog *>(dialog)->accept();
}

ModalAnswerer &chooseFile(ModalAnswerer &answerer, const QString &path)
{
    // The path is captured by value, since the action may run after the caller's string is gone.
    return answerer.act([path](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog) {
            QTest::qFail("not a file dialog", __FILE__, __LINE__);
            return;
        }
        if (path.isEmpty())
            dialog->reject();
        else
            typeFileChoice(dialog, path);
    });
}
