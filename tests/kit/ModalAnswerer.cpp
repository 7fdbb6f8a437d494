#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTest>

namespace {

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QList<QAbstractButton *> buttonsOf(QWidget *w)
{
    if (auto *box = qobject_cast<QMessageBox *>(w)) {
        if (auto *bb = box->findChild<QDialogButtonBox *>())
            return bb->buttons();
        return box->buttons();
    }
    return w->findChildren<QAbstractButton *>();
}

} // namespace

ModalAnswerer::ModalAnswerer(int deadlineMs)
    : mDeadlineMs(deadlineMs)
{
    mClock.start();
    connect(&mTimer, &QTimer::timeout, this, &ModalAnswerer::poll);
    mTimer.start(10);
}

ModalAnswerer::~ModalAnswerer() = default;

ModalAnswerer &ModalAnswerer::act(std::function<void(QWidget *)> action)
{
    mSteps << Step{QString(), std::move(action)};
    return *this;
}

ModalAnswerer &ModalAnswerer::actOn(const QString &className, std::function<void(QWidget *)> action)
{
    mSteps << Step{className, std::move(action)};
    return *this;
}

ModalAnswerer &ModalAnswerer::press(const QString &button)
{
    return act([button](QWidget *w) {
        for (QAbstractButton *b : buttonsOf(w)) {
            if (plain(b->text()) == plain(button)) {
                b->click();
                return;
            }
        }
        QTest::qFail(qPrintable(QStringLiteral("no button \"%1\" in the dialog").arg(button)), __FILE__, __LINE__);
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
}

ModalAnswerer &ModalAnswerer::accept()
{
    return act([](QWidget *w) {
        if (auto *d = qobject_cast<QDialog *>(w))
            d->accept();
    });
}

ModalAnswerer &ModalAnswerer::reject()
{
    return act([](QWidget *w) {
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
}

void ModalAnswerer::poll()
{
    QWidget *w = QApplication::activeModalWidget();
    if (mClock.elapsed() > mDeadlineMs) {
        mTimedOut = !mSteps.isEmpty();
        if (w)
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
        mTimer.stop();
        return;
    }
    if (!w || mSteps.isEmpty() || w == mLastAnswered || !w->isVisible())
        return;
    ModalSeen s;
    s.className = QString::fromLatin1(w->metaObject()->className());
    if (!mSteps.first().className.isEmpty() && s.className != mSteps.first().className)
        return;
    s.title = w->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(w)) {
        s.text = box->text();
        s.informativeText = box->informativeText();
        s.icon = box->icon();
    }
    for (QAbstractButton *b : buttonsOf(w))
        s.buttons << b->text();
    seen << s;
    mLastAnswered = w;
    // Run from the event loop rather than inside this timer's handler, which
    // Qt does not enter again: a dialog the action opens in its turn (a file
    // dialog asking before it replaces a file) is then answered too.
    ++mPending;
    QTimer::singleShot(0, this, [this, action = mSteps.takeFirst().action, dialog = QPointer<QWidget>(w)] {
        if (dialog)
            action(dialog);
        --mPending;
    });
}

bool ModalAnswerer::waitDone()
{
    while (!done() && mTimer.isActive())
        QTest::qWait(10);
    return done() && !mTimedOut;
}
