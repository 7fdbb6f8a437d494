#include "MessageDialog.h"
#include "MsgBox.h"
#include "UtilityDialogFrame.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace Fncts {

namespace {

QMessageBox::Icon iconOf(qint16 code)
{
    switch (code) {
    case 0:
        return QMessageBox::Information;
    case 1:
        return QMessageBox::Warning;
    case 2:
        return QMessageBox::Question;
    case 3:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}

// Texts break their lines with a CR, which a Qt label does not break on.
QString withLineFeeds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

qint16 MyDialogBox(const QString &message, const QString &explanation, const QString &actionCaption,
                   const QString &cancelCaption, const QString &alternateCaption, qint16 icon,
                   QWidget *window, bool block)
{
    const UtilityDialogFrame frame(window, block);
    QMessageBox box(frame.parent());
    box.setWindowModality(frame.modality());
    box.setIcon(iconOf(icon));
    box.setWindowTitle(QString());

    QPushButton *action = nullptr;
    if (!actionCaption.isEmpty()) {
        action = box.addButton(actionCaption, QMessageBox::AcceptRole);
    } else {
        MsgBox(DevErrorLines(QStringLiteral("My DialogBox, BtnAct = ''")));
        action = box.addButton(QMessageBox::Ok);
    }
    box.setDefaultButton(action);
    QPushButton *cancel = cancelCaption.isEmpty() ? nullptr : box.addButton(cancelCaption, QMessageBox::RejectRole);
    // The action role sets the alternate button apart from the other two.
    QPushButton *alternate = alternateCaption.isEmpty() ? nullptr : box.addButton(alternateCaption, QMessageBox::ActionRole);

    box.setTextFormat(Qt::PlainText);
    box.setText(message.isEmpty() ? QStringLiteral(" ") : withLineFeeds(message));
    if (!explanation.isEmpty()) {
        box.setInformativeText(withLineFeeds(explanation));
        if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }

    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == action)
        return 1;
    if (cancel && clicked == cancel)
        return 2;
    if (alternate && clicked == alternate)
        return 3;
    return 0;
}

} // namespace Fncts
