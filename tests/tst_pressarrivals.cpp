// What arrives on its own while the player drags a pawn on the real board:
// an update check's answer, a document handed over by a later launch, the
// control window's placement after the player dropped it. Each waits for
// the press to end, however it ends, and is dealt with once after it; the
// row and the sprites agree, and the next drag works.
#include "BoardPlay.h"
#include "GameBoard.h"
#include "SeamRecorder.h"
#include "MenuChoice.h"
#include "ModalAnswerer.h"
#include "SilentSounds.h"
#include "StepRunner.h"
#include "TempFiles.h"
#include "TestMain.h"
#include "UrlRecorder.h"
#include "board/DragCanvas.h"
#include "dialogs/Placement.h"
#include "dialogs/WinControle.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Globals.h"
#include "support/Localisation.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWindow>

namespace {

const int X = PosHorsJeu;
const int V = TrouVide;

const QString versionFile = QStringLiteral("https://kolvenda.org/Ombrik/NtVers/Kolvenda_V.txt");
const QByteArray sameFile = "Release Notes\nhttps://kolvenda.org/download\nv.1.7.0\n-- Now";
const QByteArray newerFile = "Release Notes\nhttps://kolvenda.org/download\nv.1.8.0\n-- First -- Second\n";

// The saved game handed over: row 2 of a 4-hole game, two tries played.
const QList<int> savedFirstTry{X, 0, 0, 1, 1, X};

// Where the control window goes back to, beside the main window.
QPoint defaultPlace(const WinControle &control)
{
    Placement::ControlMemory memory;
    return *Placement::controlWindow(memory, false, true, winMain().geometry(), control.geometry(),
                                     Placement::firstDisplay());
}

// Another window takes the activation, as Alt+Tab does, then gives it back.
// What the ended press let through may open its dialog at once and take the
// activation in turn, so the other window is not asked to keep it: only to
// have had it.
void loseFocus()
{
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.resize(100, 60);
    other.show();
    bool taken = false;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &other,
                     [&](QWindow *window) { taken = taken || window == other.windowHandle(); });
    other.activateWindow();
    QTRY_VERIFY(taken);
    other.close();
}

} // namespace

class TestPressArrivals : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(mHome.isValid());
        qputenv("XDG_DATA_HOME", mHome.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", mHome.filePath(QStringLiteral("config")).toUtf8());
        useSilentSounds();
        showProgram();
        // The saved game keeps where its reserve pawns stand: set up without
        // jitter, they stand where the tests press them.
        SeamRecorder noJitter;
        noJitter.randomAnswers.assign(100, 0);
        WinMain &w = startGame({X, 3, 2, 1, 0, X}, 4, 6, NivNormal, true);
        w.Essai.setRow(0, rowOf(savedFirstTry));
        w.Essai.setRow(1, rowOf({X, 2, 2, 3, 3, X}));
        w.NoCoup = 2;
        QVERIFY(app().PrefsEcrire(QFileInfo(savedGame()), false));
        makeFile(mHome.filePath(QStringLiteral("notes.txt")), "a note");
    }

    void cleanup()
    {
        if (WinControle *control = openWinControle())
            control->closeRequest(false);
        settleProgram();
        app().OpEnCours = false;
        Fncts::AlertVerAjour = true;
    }

    void arrivalDuringADrag_data()
    {
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("end"); // "release", "focus lost", "pressed again"
        const QStringList arrivals{"update, manual", "update, automatic, another version", "update error, manual",
                                   "saved game", "document of another type", "control window dropped with Alt"};
        for (const QString &arrival : arrivals)
            for (const char *end : {"release", "focus lost", "pressed again"})
                QTest::newRow(qPrintable(arrival + QStringLiteral(", ") + QLatin1String(end))) << arrival << end;
    }
    void arrivalDuringADrag()
    {
        QFETCH(QString, arrival);
        QFETCH(QString, end);
        UrlRecorder pages;
        ModalAnswerer answers(15000);
        BoardPlay play;
        WinMain &w = play.w;
        // Row 1 of a modified game: a document asks to save it first.
        play.playRows({{X, 0, 1, 5, 5, X}, {X, 2, V, V, V, X}});
        // Any board set up again puts its reserve without jitter.
        play.seams.randomAnswers.assign(100, 0);
        w.activateWindow();
        QTRY_VERIFY(w.isActiveWindow());

        WinControle *control = nullptr;
        if (arrival.startsWith(QLatin1String("control"))) {
            app().WinCtrlOpen = true;
            control = &winControle();
            QVERIFY(QTest::qWaitForWindowExposed(control));
            w.activateWindow();
            QTRY_VERIFY(w.isActiveWindow());
            play.seams.sounds.clear();
        }

        QString dialogText;
        int beeps = 0;
        const auto arrive = [&] {
            UpdateCheck &check = w.updateCheck();
            if (arrival == "update, manual") {
                Fncts::AlertVerAjour = true;
                check.URLCnctVerMaJ_ContentReceived(QUrl(versionFile), 200, sameFile);
                answers.press(QStringLiteral("Ok"));
                dialogText = Localisation::Txt_Ver_a_jour();
            } else if (arrival == "update, automatic, another version") {
                Fncts::AlertVerAjour = false;
                check.URLCnctVerMaJ_ContentReceived(QUrl(versionFile), 200, newerFile);
                answers.press(QStringLiteral("Fermer"));
                dialogText = Localisation::Txt_Ver_Nouv();
                beeps = 1;
            } else if (arrival == "update error, manual") {
                Fncts::AlertVerAjour = true;
                check.URLCnctVerMaJ_Error(1, QStringLiteral("Connection refused"));
                answers.press(QStringLiteral("Ok"));
                dialogText = Localisation::Txt_Ver_MaJ_impo();
                beeps = 1;
            } else if (arrival == "saved game") {
                app().Event_DocumentOpened(QFileInfo(savedGame()));
                answers.press(Localisation::Btn_NePasEnreg());
                dialogText = Localisation::Txt_EnrPartieEnCours();
                beeps = 1;
            } else if (arrival == "document of another type") {
                app().Event_DocumentOpened(QFileInfo(mHome.filePath(QStringLiteral("notes.txt"))));
                beeps = 1;
            } else {
                // Alt+drag of the control window itself: a drop that sends
                // it back beside the main window.
                play.seams.modifiers = Qt::AltModifier;
                control->setGeometry(QRect(control->geometry().topLeft() + QPoint(-30, 40), control->size()));
                play.seams.modifiers = Qt::NoModifier;
            }
        };

        play.press(reserveOf(0));
        play.moveTo(QPoint(150, 300));
        const QPoint controlBefore = control ? control->geometry().topLeft() + QPoint(-30, 40) : QPoint();
        arrive();
        // Held for as long as the press goes on, the drag going on too.
        QTest::qWait(control ? 500 : 150);
        play.moveTo(QPoint(120, 350));
        QTest::qWait(50);
        play.moveTo(hole(3, 1));
        QVERIFY(answers.seen.isEmpty());
        QCOMPARE(play.seams.beeps, 0);
        QCOMPARE(w.NoCoup, qint16(1));
        QVERIFY(app().OpEnCours);
        if (control)
            QCOMPARE(control->geometry().topLeft(), controlBefore);

        // The pawn lands where the pointer was last seen, however the press ends.
        if (end == "release") {
            play.release(hole(3, 1));
        } else if (end == "focus lost") {
            loseFocus();
        } else {
            play.press(QPoint(150, 250));
            play.release(QPoint(150, 250));
        }
        QVERIFY(!app().OpEnCours);

        // Then the held item, once.
        if (!dialogText.isEmpty()) {
            QVERIFY(answers.waitDone());
            QCOMPARE(answers.seen.size(), 1);
            QCOMPARE(answers.seen.first().text, dialogText);
        }
        if (arrival == "saved game")
            QTRY_COMPARE(w.NoCoup, qint16(2));
        if (control)
            QTRY_COMPARE(control->geometry().topLeft(), defaultPlace(*control));
        QTRY_COMPARE(play.seams.beeps, beeps);
        runSteps(w);
        QTest::qWait(100);
        QCOMPARE(answers.seen.size(), dialogText.isEmpty() ? 0 : 1);
        QCOMPARE(play.seams.beeps, beeps);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!app().OpEnCours);
        QVERIFY(Fncts::TexteVerMaJ.isEmpty());

        if (arrival == "saved game") {
            QCOMPARE(listOf(w.Essai.row(0)), savedFirstTry);
            QCOMPARE(play.row(), (QList<int>{X, V, V, V, V, X}));
            QCOMPARE(play.seams.sounds.count(QStringLiteral("Carillon")), 1);
        } else {
            QCOMPARE(play.row(), (QList<int>{X, 2, V, 0, V, X}));
        }
        QCOMPARE(rowShown(w), play.row());
        QCOMPARE(strayPawns(play.canvas), QStringList());

        // The board goes on.
        QList<int> next = play.row();
        next[4] = 1;
        play.drag(reserveOf(1), hole(4, w.NoCoup));
        QCOMPARE(play.row(), next);
        QCOMPARE(rowShown(w), next);
        QVERIFY(!app().OpEnCours);
        QVERIFY(play.seams.messages.isEmpty());
    }

private:
    QString savedGame() const { return mHome.filePath(QStringLiteral("saved.kolvenda")); }

    QTemporaryDir mHome;
};

KOLVENDA_TEST_MAIN(TestPressArrivals)
#include "tst_pressarrivals.moc"
