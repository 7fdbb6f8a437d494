// The program as `kolvenda` runs it, but with the seams turned into a report
// and its modal dialogs answered: every beep, sound, developer message,
// dialog, the main window's first showing and the end of start-up are
// written to standard output, one line each, as they happen. The tests of
// the program's start and end run it as a process and read the report and
// the exit status.
//
// HARNESS_ANSWER_MS: how long a modal dialog stays up before it is answered
// (its first button pressed, or the dialog's default button, or the dialog
// accepted); 0 by default.
// HARNESS_ANSWER: the caption of the button pressed in a message box that
// has one, instead of its first.
// HARNESS_REPORT_BUSY: from the end of start-up on, the program's becoming
// busy (the idle lock closed or a board press) and quiet again are reported
// ("busy", "quiet").
// HARNESS_VALIDATE: once start-up has ended and nothing is under way, Return
// is typed on the main window, validating the row the restored game holds.
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Globals.h"
#include "support/QuietMoments.h"
#include "support/Seams.h"
#include "support/Sound.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

void report(const QString &line)
{
    QString escaped = line;
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    std::fprintf(stdout, "%s\n", escaped.toUtf8().constData());
    std::fflush(stdout);
}

QString describe(QWidget *modal)
{
    QStringList parts{QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle()};
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        parts << box->text();
        QStringList captions;
        for (QAbstractButton *button : box->buttons())
            captions << button->text();
        parts << captions.join(QLatin1Char(',')) << QString::number(box->icon());
    }
    return parts.join(QLatin1Char('|'));
}

void answer(QWidget *modal, const QString &caption)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == caption) {
                button->click();
                return;
            }
        }
        if (!box->buttons().isEmpty())
            box->buttons().first()->click();
    } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        // The program's own dialogs close only through their buttons.
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->isDefault()) {
                button->click();
                return;
            }
        }
        dialog->accept();
    }
}

// Reports the main window's first showing.
class ShowWatcher : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->inherits("WinMain") && !mShown) {
            mShown = true;
            report(QStringLiteral("shown"));
        }
        return false;
    }

private:
    bool mShown = false;
};

} // namespace

int main(int argc, char **argv)
{
    App::declareToPlatform();
    App application(argc, argv);

    Seams::systemBeep = [] { report(QStringLiteral("beep")); };
    Seams::startSound = [](Sound &sound) { report(QStringLiteral("sound ") + sound.name()); };
    Seams::plainMessage = [](const QString &text) { report(QStringLiteral("message ") + text); };

    ShowWatcher shows;
    application.installEventFilter(&shows);

    const int answerMs = qEnvironmentVariableIntValue("HARNESS_ANSWER_MS");
    const QString caption = qEnvironmentVariable("HARNESS_ANSWER");
    const bool reportBusy = qEnvironmentVariableIsSet("HARNESS_REPORT_BUSY");
    bool validate = qEnvironmentVariableIsSet("HARNESS_VALIDATE");
    bool quiet = true;
    QPointer<QWidget> seen;
    bool started = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!started && Fncts::AinitProg) {
            started = true;
            report(QStringLiteral("started"));
        }
        if (reportBusy && started && quiet != Fncts::isQuiet()) {
            quiet = !quiet;
            report(quiet ? QStringLiteral("quiet") : QStringLiteral("busy"));
        }
        if (validate && started && Fncts::isQuiet() && !QApplication::activeModalWidget()) {
            validate = false;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(&winMain(), &press);
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == seen)
            return;
        seen = modal;
        report(QStringLiteral("modal ") + describe(modal));
        QTimer::singleShot(answerMs, modal, [modal, caption] { answer(modal, caption); });
    });
    poll.start(5);

    return application.run();
}
