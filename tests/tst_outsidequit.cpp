// The end of the desktop session while the program is busy: the session
// manager's request to save is a quit that cannot be refused. The program
// cancels what is open (the save prompt, Qt's colour dialog inside the
// preferences), so that the command that opened it goes no further, then
// writes the game and quits as on any quit.
#include "TestMain.h"
#include "BoardPlay.h"
#include "GameBoard.h"
#include "MenuChoice.h"
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "shell/platform/QuitRequests.h"
#include "shell/winmain/OutsideQuit.h"
#include "support/Globals.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtGui/private/qguiapplication_p.h>

namespace {

QString prefsFile()
{
    return QDir(Fncts::DossierPref.absoluteFilePath()).filePath(QStringLiteral("Kolvenda Prefs.txt"));
}

// The desktop session ends: the session manager asks the program to save.
void endSession(QWidget *)
{
    QGuiApplicationPrivate::instance()->commitData();
}

} // namespace

class TestOutsideQuit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dataFolder.isValid());
        Fncts::DossierPref = QFileInfo(dataFolder.path());
        showProgram();
    }

    void init()
    {
        QFile::remove(prefsFile());
        winMain().TimerQuit()->stop();
        app().DrapOkQuit = false;
        Fncts::AinitProg = true;
        settleProgram();
    }

    // A modified game: a new game asks first. The prompt is closed without
    // a choice, which is "Annuler": the game stays and is written.
    void savePromptIsCancelled()
    {
        WinMain &w = winMain();
        w.DebCoup = qint16(w.NoCoup + 1);
        const Row secret = w.Combinaison;
        SeamRecorder seams;
        QuitRequests requests;
        ModalAnswerer answerer;
        answerer.act(endSession);
        choose(FichierNouvellePartie(), Via::Menu);
        QVERIFY(answerer.waitDone());
        QVERIFY(!answerer.timedOut());
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.first().buttons.size(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(app().DrapOkQuit, 3000);
        QVERIFY(QFileInfo(prefsFile()).size() > 0);
        QVERIFY(w.Combinaison == secret);
        QVERIFY(!QApplication::activeModalWidget());
        // The prompt's own beep, and no refusal.
        QCOMPARE(seams.beeps, 1);
    }

    // Qt's colour dialog inside the preferences dialog: rejected, then the
    // preferences dialog cancelled; the colour stays.
    void colourDialogIsRejected()
    {
        const QColor colour = app().CoulFondFctrl;
        SeamRecorder seams;
        QuitRequests requests;
        ModalAnswerer answerer;
        answerer.act([](QWidget *prefs) {
                    prefs->findChild<QPushButton *>(QStringLiteral("PushButtSelColFdFctrl"))->click();
                })
            .actOn(QStringLiteral("QColorDialog"), [](QWidget *picker) {
                auto *dialog = qobject_cast<QDialog *>(picker);
                QVERIFY(dialog);
                endSession(picker);
            });
        choose(ApplePrefs(), Via::Menu);
        QVERIFY(answerer.waitDone());
        QVERIFY(!answerer.timedOut());
        QTRY_VERIFY_WITH_TIMEOUT(app().DrapOkQuit, 3000);
        QVERIFY(QFileInfo(prefsFile()).size() > 0);
        QCOMPARE(app().CoulFondFctrl, colour);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(seams.beeps, 0);
    }

    // A press on the board that never ends keeps the program from a quiet
    // moment: the game is written and the quit confirmed at the bound, or
    // at once on a second request.
    void heldTooLong_data()
    {
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("earliestMs");
        QTest::addColumn<int>("latestMs");
        QTest::newRow("one request: the bound") << 1 << OutsideQuit::BoundMs - 100 << OutsideQuit::BoundMs + 4000;
        QTest::newRow("a second request: at once") << 2 << 0 << 2000;
    }

    void heldTooLong()
    {
        QFETCH(int, requests);
        QFETCH(int, earliestMs);
        QFETCH(int, latestMs);
        app().OpEnCours = true;
        QuitRequests quitRequests;
        QElapsedTimer clock;
        clock.start();
        for (int n = 0; n < requests; ++n)
            endSession(nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(app().DrapOkQuit, OutsideQuit::BoundMs + 5000);
        QVERIFY2(clock.elapsed() >= earliestMs && clock.elapsed() <= latestMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(QFileInfo(prefsFile()).size() > 0);
        app().OpEnCours = false;
    }

    // The program ends while a pawn is held: the press is undone, so that
    // the file keeps the pawn where it was taken (a reserve pawn in its
    // place, a row pawn in its hole), never nowhere.
    void heldPawnIsPutBack_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("reserve");
        QTest::newRow("from the reserve")
            << reserveOf(0) << "-2\t2\t-1\t-1\t-1\t-2"
            << QStringLiteral("0,%1,%2").arg(reserveOf(0).x()).arg(reserveOf(0).y());
        QTest::newRow("from the row") << hole(1) << "-2\t2\t-1\t-1\t-1\t-2" << QString();
    }

    void heldPawnIsPutBack()
    {
        QFETCH(QPoint, from);
        QFETCH(QString, row);
        QFETCH(QString, reserve);
        BoardPlay play({PosHorsJeu, 2, TrouVide, TrouVide, TrouVide, PosHorsJeu});
        QuitRequests quitRequests;
        play.press(from);
        play.moveTo(QPoint(150, 300));
        play.moveTo(QPoint(130, 380));
        QVERIFY(app().OpEnCours);
        endSession(nullptr);
        endSession(nullptr);
        QVERIFY(app().DrapOkQuit);

        QFile file(prefsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        const QString coordKey = QStringLiteral("Coord Pions Pioche :@: ");
        const auto coords = std::find_if(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(coordKey); });
        QVERIFY(coords != lines.end());
        const QStringList places = coords->mid(coordKey.size()).split(QLatin1Char('\t'));
        QCOMPARE(places.size(), 6);
        if (!reserve.isEmpty())
            QVERIFY2(places.contains(reserve), qPrintable(coords->mid(coordKey.size())));
        const auto positions = std::find_if(lines.begin(), lines.end(), [](const QString &l) {
            return l.startsWith(QLatin1String("Positions Pions :@: "));
        });
        QVERIFY(positions != lines.end());
        const qsizetype firstRow = positions - lines.begin() + 1;
        QVERIFY2(lines.value(firstRow).startsWith(row), qPrintable(lines.value(firstRow)));
        QCOMPARE(play.row(), (QList<int>{PosHorsJeu, 2, TrouVide, TrouVide, TrouVide, PosHorsJeu}));
        QVERIFY(!app().OpEnCours);
    }

    // A second request while a try is being scored: the rest of the
    // scoring runs at once, so that what is written is the row scored and
    // the next row current, never a scored row still open to the player.
    void secondRequestDuringScoring()
    {
        WinMain &w = startGame({PosHorsJeu, 0, 1, 2, 3, PosHorsJeu}, 4, 6, NivNormal, false);
        placePawn(w, 1, 1);
        placePawn(w, 2, 0);
        placePawn(w, 3, 2);
        placePawn(w, 4, 3);
        Fncts::AinitProg = true;
        QuitRequests quitRequests;
        w.BtnValider();
        QVERIFY(w.TimerDoEv()->isActive());
        endSession(nullptr);
        endSession(nullptr);
        QVERIFY(app().DrapOkQuit);
        QVERIFY(!w.TimerDoEv()->isActive());
        QCOMPARE(w.NoCoup, 1);
        QVERIFY(!w.isOver());
        QCOMPARE(listOf(w.EssaiReponse.row(0)).count(FicheNoire), 2);
        QCOMPARE(listOf(w.EssaiReponse.row(0)).count(FicheBlanche), 2);

        // And so the file has it: the row with its pegs, the next row
        // current and empty.
        QFile file(prefsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        QVERIFY(lines.contains(QStringLiteral("No Coup :@: 1")));
        const qsizetype rows = lines.indexOf(QStringLiteral("Positions Pions :@: True")) + 1;
        QVERIFY(rows > 0);
        const QStringList scored = lines.value(rows).split(QLatin1Char('\t'));
        QCOMPARE(scored.mid(0, 6), (QStringList{"-2", "1", "0", "2", "3", "-2"}));
        QCOMPARE(scored.mid(6).count(QString::number(FicheNoire)), 2);
        QCOMPARE(scored.mid(6).count(QString::number(FicheBlanche)), 2);
        const QStringList next = lines.value(rows + 1).split(QLatin1Char('\t'));
        QCOMPARE(next.mid(1, 4), QStringList(4, QString::number(TrouVide)));
        QCOMPARE(next.mid(6).count(QString::number(FicheNoire)) + next.mid(6).count(QString::number(FicheBlanche)), 0);
    }

private:
    QTemporaryDir dataFolder;
};

KOLVENDA_TEST_MAIN(TestOutsideQuit)
#include "tst_outsidequit.moc"
