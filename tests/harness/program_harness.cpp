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
//
// HARNESS_ANSWER_ON_FILE: a modal dialog is answered only once this file
// exists (the test makes it when it has seen what it looks for), that long
// after.
//
// HARNESS_ANSWER: the caption of the button pressed in a message box that
// has one, instead of its first.
//
// HARNESS_REPORT_BUSY: with any value, from the end of start-up on, the
// program's becoming busy (the idle lock closed or a board press) and quiet
// again are reported, as "busy" and "quiet".
//
// HARNESS_GAME: with any value, the end of start-up is followed by the
// running game, as "game <secret> row <NoCoup> over <0|1> tries <row>", and
// so is every later change of the secret (a new game, a game opened).
//
// HARNESS_PLAY: what the player does once start-up has ended, at the first
// quiet moment, reported as "play <what>": the name of a menu item chooses
// it; "message" shows a developer message for real (answered as a dialog)
// while the idle lock is closed, as inside an animation; "win" puts the secret in the current row and types Return,
// "try" another row. Several, separated by commas, come one after the
// other, each at a quiet moment after the one before.
//
// HARNESS_PLAY_ON_FILE: the player does the first only once this file
// exists (the test makes it when it is ready), at the next quiet moment;
// the n-th from the second on, once the file of that name followed by
// ".n" exists.
//
// HARNESS_HOLD_QUIT_MS: once the program has begun to quit, and has done
// what it does at once then (later launches refused), it is held that long,
// reported as "holding" and "held": a quitting copy, for the launches that
// come meanwhile. With HARNESS_HOLD_QUIT_FILE, it is held until that file
// exists (the test makes it when it is done), HARNESS_HOLD_QUIT_MS at most.
// Held, it reads nothing, the system's quit signals included.
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/Menubar1.h"
#include "shell/platform/CommandLine.h"
#include "shell/platform/DisplayOutOfReach.h"
#include "shell/platform/QtPlatform.h"
#include "shell/platform/RefusedWithoutDisplay.h"
#include "shell/platform/SingleInstance.h"
#include "support/Globals.h"
#include "support/MsgBox.h"
#include "support/QuietMoments.h"
#include "support/Seams.h"
#include "support/Sound.h"

#include <QAbstractButton>
#include <algorithm>
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <utility>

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

QString rowText(const Row &row)
{
    QStringList values;
    for (const qint8 v : row)
        values << QString::number(v);
    return values.join(QLatin1Char(','));
}

QString gameLine()
{
    const WinMain &w = winMain();
    return QStringLiteral("game %1 row %2 over %3 tries %4")
        .arg(rowText(w.Combinaison))
        .arg(w.NoCoup)
        .arg(int(w.isOver()))
        .arg(rowText(w.Essai.row(w.NoCoup)));
}

// The secret in the current row, pawn by pawn as drops put them, or with
// its first pawn of another colour; then the key of the OK button.
void playRow(bool winning)
{
    WinMain &w = winMain();
    bool first = true;
    for (int p = 0; p < PositionCount; ++p) {
        qint8 colour = w.Combinaison[p];
        if (!isHole(w.NbTrous, p) || colour < 0)
            continue;
        if (first && !winning) {
            // The next colour in play: a try the player could have made.
            const auto inPlay = w.CoulPions.begin() + w.NbCouleurs;
            const auto at = std::find(w.CoulPions.begin(), inPlay, colour);
            colour = at + 1 < inPlay ? *(at + 1) : w.CoulPions.front();
        }
        first = false;
        w.Essai(p, w.NoCoup) = colour;
        w.CanvPlateau()->AddPicture(w.RetPion(w.NoTypPawn, colour), qint16(Board::PosX(p)),
                                    qint16(Board::RowY(w.NoCoup)), colour);
    }
    w.CanvPlateau()->RafraichBuffer(true);
    QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
}

// A developer message as the animations show theirs: while their sequence
// holds the idle lock closed.
void showMessageInSequence()
{
    Fncts::DrapMenu = false;
    Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("A message of the harness.")));
    Fncts::DrapMenu = true;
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
    QtPlatform::ProgramChoice platform;
    App::declareToPlatform();
    QtPlatform::Choice chosen;
    SingleInstance instance;
    instance.start(CommandLine::documents(argc, argv, &chosen));
    if (instance.done())
        return 0;
    DisplayOutOfReach display(chosen);
    if (display.told(instance.launch() == SingleInstance::Launch::Refused, argc, argv))
        return 1;
    const RefusedWithoutDisplay refused(instance.launch() == SingleInstance::Launch::Refused);
    App application(argc, argv);
    platform.end();
    display.end();

    const bool reportBusy = qEnvironmentVariableIsSet("HARNESS_REPORT_BUSY");
    bool quiet = true;
    bool started = false;
    // The program's becoming busy or quiet, told before anything it does
    // next, whenever the poll below would have seen it.
    const auto reportBusyChange = [&] {
        if (reportBusy && started && quiet != Fncts::isQuiet()) {
            quiet = !quiet;
            report(quiet ? QStringLiteral("quiet") : QStringLiteral("busy"));
        }
    };

    Seams::systemBeep = [&] {
        reportBusyChange();
        report(QStringLiteral("beep"));
    };
    Seams::startSound = [&](Sound &sound) {
        reportBusyChange();
        report(QStringLiteral("sound ") + sound.name());
    };
    const std::function<void(const QString &)> shownMessage = Seams::plainMessage;
    const QStringList plays = qEnvironmentVariable("HARNESS_PLAY").split(QLatin1Char(','), Qt::SkipEmptyParts);
    Seams::plainMessage = [&](const QString &text) {
        reportBusyChange();
        report(QStringLiteral("message ") + text);
        if (plays.contains(QLatin1String("message")))
            shownMessage(text);
    };

    const int holdMs = qEnvironmentVariableIntValue("HARNESS_HOLD_QUIT_MS");
    const QString holdUntil = qEnvironmentVariable("HARNESS_HOLD_QUIT_FILE");
    bool held = false;
    if (holdMs > 0)
        QObject::connect(
            &application, &App::quitting, &application,
            [&] {
                if (std::exchange(held, true))
                    return;
                report(QStringLiteral("holding"));
                if (holdUntil.isEmpty()) {
                    QThread::msleep(holdMs);
                } else {
                    QElapsedTimer clock;
                    clock.start();
                    while (!QFileInfo::exists(holdUntil) && clock.elapsed() < holdMs)
                        QThread::msleep(5);
                }
                report(QStringLiteral("held"));
            },
            Qt::QueuedConnection);

    ShowWatcher shows;
    application.installEventFilter(&shows);

    const int answerMs = qEnvironmentVariableIntValue("HARNESS_ANSWER_MS");
    const QString caption = qEnvironmentVariable("HARNESS_ANSWER");
    const QString answerOnFile = qEnvironmentVariable("HARNESS_ANSWER_ON_FILE");
    QPointer<QWidget> seen;
    QPointer<QWidget> unanswered;
    const bool reportGame = qEnvironmentVariableIsSet("HARNESS_GAME");
    Row secretReported;
    const QString playOnFile = qEnvironmentVariable("HARNESS_PLAY_ON_FILE");
    // The next of `plays`, from start-up's end on; one at a time.
    qsizetype nextPlay = -1;
    bool playing = false;
    const auto playReady = [&] {
        if (nextPlay < 0 || nextPlay >= plays.size() || playing)
            return false;
        if (playOnFile.isEmpty())
            return true;
        return QFileInfo::exists(nextPlay == 0 ? playOnFile
                                               : playOnFile + QLatin1Char('.') + QString::number(nextPlay + 1));
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (started && reportGame && winMain().Combinaison != secretReported) {
            secretReported = winMain().Combinaison;
            report(gameLine());
        }
        if (!started && Fncts::AinitProg) {
            started = true;
            report(QStringLiteral("started"));
            if (reportGame) {
                secretReported = winMain().Combinaison;
                report(gameLine());
            }
            nextPlay = 0;
        }
        if (playReady()) {
            playing = true;
            Fncts::whenQuiet(&application, [&] {
                const QString what = plays.at(nextPlay++);
                report(QStringLiteral("play ") + what);
                if (what == QLatin1String("message"))
                    showMessageInSequence();
                else if (what == QLatin1String("win") || what == QLatin1String("try"))
                    playRow(what == QLatin1String("win"));
                else if (auto *item = menubar1().findChild<QAction *>(what))
                    item->trigger();
                // The next waits for what this one has posted (a row's
                // Return) to be taken.
                QMetaObject::invokeMethod(&application, [&playing] { playing = false; }, Qt::QueuedConnection);
            });
        }
        reportBusyChange();
        if (unanswered && QFileInfo::exists(answerOnFile)) {
            QWidget *modal = std::exchange(unanswered, nullptr);
            QTimer::singleShot(answerMs, modal, [modal, caption] { answer(modal, caption); });
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == seen)
            return;
        seen = modal;
        report(QStringLiteral("modal ") + describe(modal));
        if (answerOnFile.isEmpty())
            QTimer::singleShot(answerMs, modal, [modal, caption] { answer(modal, caption); });
        else
            unanswered = modal;
    });
    poll.start(5);

    return application.run(instance);
}
