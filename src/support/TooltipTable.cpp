#include "TooltipTable.h"
#include "Controls.h"
#include "Globals.h"
#include "MsgBox.h"

#include <QWidget>

namespace Fncts {

namespace {

QString keyOf(const QWidget *control)
{
    const int index = Controls::index(control);
    return index >= 0 ? control->objectName() + QString::number(index) : control->objectName();
}

// Position j of a key found at entry N + j of the table; -1 when absent.
qsizetype tipIndexOf(const QStringList &table, const QString &key)
{
    const qsizetype n = table.size() / 2;
    for (qsizetype i = n; i < table.size(); ++i)
        if (table.at(i).compare(key, Qt::CaseInsensitive) == 0)
            return i - n;
    return -1;
}

QString errorHeader()
{
    return QStringLiteral("Error ! Please contact the authors, AffMasqHelpTag :\n");
}

void changeOne(QWidget *control, QStringList &table, const QString &name, const QString &tip)
{
    const qsizetype j = tipIndexOf(table, keyOf(control));
    if (j < 0) {
        MsgBox(errorHeader() + name + QStringLiteral("\niNbre = -1"));
        return;
    }
    table[j] = tip;
    if (AffHelpTag)
        control->setToolTip(tip);
    else if (!control->toolTip().isEmpty())
        MsgBox(errorHeader() + name + QStringLiteral("' helptag should be empty '' :\n'") + control->toolTip()
               + QLatin1Char('\''));
}

} // namespace

QStringList CmAffMasqHelpTag(QWidget *window, QStringList table, const QString &name, const QString &tip)
{
    const QList<QWidget *> controls = Controls::ofWindow(window);
    if (table.isEmpty()) {
        QStringList keys;
        for (QWidget *control : controls) {
            keys << keyOf(control);
            table << control->toolTip();
            if (!AffHelpTag)
                control->setToolTip(QString());
        }
        return table + keys;
    }
    for (QWidget *control : controls) {
        if (name.isEmpty()) {
            if (!AffHelpTag) {
                control->setToolTip(QString());
            } else if (const qsizetype j = tipIndexOf(table, keyOf(control)); j >= 0) {
                control->setToolTip(table.at(j));
            }
        } else if (name.compare(keyOf(control), Qt::CaseInsensitive) == 0) {
            changeOne(control, table, name, tip);
        }
    }
    return table;
}

} // namespace Fncts
