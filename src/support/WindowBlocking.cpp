#include "WindowBlocking.h"
#include "Ticks.h"
#include "Controls.h"
#include "LockedLabel.h"
#include "MsgBox.h"
#include "Seams.h"
#include "WindowList.h"

#include <QPointer>
#include <QWidget>

namespace Fncts {

namespace {

// The window a blocking dialog is shown within; null when there is none.
QPointer<QWidget> MemFenetr;
// Tick of the end of the last call of CmLabBlockUI, whatever its mode.
qint64 TpDerTicks = 0;

const QString coveringName = QStringLiteral("LabBlockUI1");

bool isCoveringLabel(const QWidget *control)
{
    return control->objectName().compare(coveringName, Qt::CaseInsensitive) == 0;
}

QList<QWidget *> openWindows()
{
    QList<QWidget *> windows;
    for (int i = 0; i < WindowCount(); ++i)
        windows << Window(i);
    return windows;
}

void cover(QWidget *window, QWidget *control)
{
    control->show();
    control->setGeometry(0, 0, window->width(), window->height());
    control->raise();
    auto *label = qobject_cast<LockedLabel *>(control);
    if (!label || !label->LockLeft || !label->LockTop)
        MsgBox(DevErrorLines(QStringLiteral("CtrlDsFenetrDiag, 'LabBlockUI' should be Lock Left and Lock Top")));
    if (label) {
        label->LockLeft = true;
        label->LockTop = true;
        label->LockRight = true;
        label->LockBottom = true;
    }
}

void coverWindow(QWidget *window)
{
    QWidget *found = nullptr;
    for (QWidget *control : Controls::ofWindow(window)) {
        if (!isCoveringLabel(control))
            continue;
        if (found) {
            MsgBox(DevErrorLines(QStringLiteral("CtrlDsFenetrDiag, there is more than one 'LabBlockUI' in window '")
                                 + window->windowTitle() + QLatin1Char('\'')));
            return;
        }
        found = control;
        cover(window, control);
    }
    if (!found)
        MsgBox(DevErrorLines(QStringLiteral("CtrlDsFenetrDiag, there is not 'LabBlockUI' in window '")
                             + window->windowTitle() + QLatin1Char('\'')));
}

void uncoverWindow(QWidget *window)
{
    for (QWidget *control : Controls::ofWindow(window)) {
        if (!isCoveringLabel(control))
            continue;
        control->hide();
        control->resize(16, 16);
        if (auto *label = qobject_cast<LockedLabel *>(control)) {
            label->LockRight = false;
            label->LockBottom = false;
        }
    }
}

// The focus sits on a segmented button or on one of its parts.
bool withinSegmentedButton(QWidget *widget, const QWidget *window)
{
    for (; widget && widget != window; widget = widget->parentWidget())
        if (Controls::isSegmentedButton(widget))
            return true;
    return false;
}

} // namespace

bool CmLabBlockUI(qint16 mode, QWidget *window, LockedLabel *label0, LockedLabel *label1)
{
    switch (mode) {
    case 0:
        if (label0->parentWidget() != window)
            MsgBox(DevErrorLines(QStringLiteral("LabBlockUI, LabBlockUI(0).Parent is not Nil")));
        label1->setObjectName(label0->objectName() + QLatin1Char('1'));
        label1->setText(QStringLiteral(" "));
        label1->setGeometry(label0->geometry());
        label0->setText(QStringLiteral(" "));
        break;
    case 1:
        MemFenetr = window;
        break;
    case 2:
        if (MemFenetr && MemFenetr != window) {
            if (TpDerTicks + 12 < Seams::ticks())
                BeepNbT(1);
            MemFenetr->show();
            MemFenetr->raise();
            MemFenetr->activateWindow();
        }
        break;
    default:
        MsgBox(DevErrorLines(QStringLiteral("CmLabBlockUI, Which case ? TampNbre = ") + QString::number(mode)));
        break;
    }
    TpDerTicks = Seams::ticks();
    return MemFenetr.isNull();
}

bool CtrlDsFenetrDiag(QWidget *window, bool opening)
{
    const QList<QWidget *> windows = openWindows();
    if (opening) {
        if (!window || !window->isVisible())
            return false;
        CmLabBlockUI(1, window, nullptr, nullptr);
    } else {
        CmLabBlockUI(1, nullptr, nullptr, nullptr);
    }
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        QWidget *other = windows.at(i);
        if (other == window || !other->isVisible())
            continue;
        if (opening)
            coverWindow(other);
        else
            uncoverWindow(other);
    }
    return opening;
}

void WrkArrSegButBugF(QWidget *window)
{
    QWidget *focused = window->focusWidget();
    if (!focused || focused == window || withinSegmentedButton(focused, window))
        window->setFocus();
    else
        focused->setFocus();
}

void CtrlFenetrOuv(const QList<QWidget *> &expected)
{
    const QList<QWidget *> windows = openWindows();
    QString list;
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        if (!expected.contains(windows.at(i)))
            list.prepend(QStringLiteral("\n • '") + windows.at(i)->windowTitle() + QLatin1Char('\''));
    }
    if (!list.isEmpty())
        MsgBox(QStringLiteral("Error ! Please contact the authors, CtrlFenetrOuv, Those windows shouldn't be already opened:") + list);
}

void WAcrashWinClose(QWidget *)
{
}

} // namespace Fncts
