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
#include "shell/App.h"
#include "support/Globals.h"
#include "support/Seams.h"
#include "support/Sound.h"

#include <QAbstractButton>
#include <QDialog>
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

void answer(QWidget *modal)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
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
    QPointer<QWidget> seen;
    bool started = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!started && Fncts::AinitProg) {
            started = true;
            report(QStringLiteral("started"));
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == seen)
            return;
        seen = modal;
        report(QStringLiteral("modal ") + describe(modal));
        QTimer::singleShot(answerMs, modal, [modal] { answer(modal); });
    });
    poll.start(5);

    return application.run();
}
