// Games brought in from outside whose board size, colour count or level no
// board has: a pasted combination, the preferences file read at launch and
// an opened document. The values are kept as read and repaired where the
// program repairs them (a paste by the board set-up, one beep each; a file
// by the options menu's check marks, each named to the developer), and the
// secret is taken when it fits the board so repaired.
#include "GameBoard.h"
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "StepRunner.h"
#include "TestMain.h"
#include "about/WinInfos.h"
#include "game/BoardFit.h"
#include "shell/WinMain.h"
#include "storage/ClipboardRecord.h"
#include "support/DataFolder.h"
#include "support/Globals.h"

#include <QClipboard>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const int X = PosHorsJeu;
const int V = TrouVide;
// The colours in play come first: 3 7 1 0 5 2 with 6 colours, 4 and 6 more
// with 8, then 8 and 9, then 10 and 11.
const std::array<qint8, 12> ColourOrder{3, 7, 1, 0, 5, 2, 4, 6, 8, 9, 10, 11};

QString message(const char *setting, int value)
{
    return QStringLiteral("Error ! Please contact the authors.\nMajMenuOptions, %1 = %2")
        .arg(QLatin1String(setting))
        .arg(value);
}

// Another game on the board, not modified, on settings no row asks for.
WinMain &anotherGame()
{
    WinMain &w = prepareWinMain(6, 10, NivNormal, true);
    w.Initialisation(true, TireCombHasard);
    w.DebCoup = w.NoCoup;
    return w;
}

// A new game of `secret` on the board of `real` (holes, colours, level),
// its reserve pawns laid out for it, with the colour order above; then
// given the sizes to write.
void gameToWrite(const QList<int> &secret, const QList<int> &real, const QList<int> &sizes)
{
    WinMain &w = prepareWinMain(real[0], real[1], real[2], false);
    w.CoulPions = ColourOrder;
    w.Combinaison = rowOf(secret);
    w.Initialisation(true, TireCombPressPap);
    w.NbTrous = qint16(sizes[0]);
    w.NbCouleurs = qint16(sizes[1]);
    w.NoNiveau = qint16(sizes[2]);
}

} // namespace

class TestSizesOutOfRange : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir mHome;

    QFileInfo prefsFile() const
    {
        return QFileInfo(QDir(Fncts::DossierPref.absoluteFilePath()).filePath(QString::fromUtf8(Fncts::PrefsFileName)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mHome.isValid());
        qputenv("HOME", QFile::encodeName(mHome.filePath("home")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(mHome.filePath("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(mHome.filePath("config")));
        useSilentSounds();
        app().bindMenuHandlers();
        app().AutoCheckUpdt = false;
        QVERIFY(Fncts::DefDossAppDataPref());
        Fncts::AinitProg = true;
    }

    void broughtIn_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QList<int>>("sizes"); // holes, colours, level as written
        QTest::addColumn<QList<int>>("secret");
        QTest::addColumn<QList<int>>("board"); // the game's sizes afterwards
        QTest::addColumn<bool>("taken");       // the secret is the one written, else a random one
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;

        // The set-up brings a board size to 6, a colour count to 12 and a
        // level to 2, one beep each; a failed paste beeps once more.
        QTest::newRow("paste: 5 holes") << "paste" << QList<int>{5, 8, 1} << QList<int>{3, 7, 1, 0, 5, 2}
                                        << QList<int>{6, 8, 1} << true << 1 << none;
        QTest::newRow("paste: 7 colours") << "paste" << QList<int>{4, 7, 1} << QList<int>{X, 3, 7, 1, 0, X}
                                          << QList<int>{4, 12, 1} << true << 1 << none;
        QTest::newRow("paste: level 3") << "paste" << QList<int>{4, 8, 3} << QList<int>{X, 3, V, 1, 0, X}
                                        << QList<int>{4, 8, 2} << true << 1 << none;
        QTest::newRow("paste: all three") << "paste" << QList<int>{5, 7, 3} << QList<int>{11, V, 9, 8, V, 3}
                                          << QList<int>{6, 12, 2} << true << 3 << none;
        QTest::newRow("paste: colours in play only on the repaired board")
            << "paste" << QList<int>{4, 9, 1} << QList<int>{X, 8, 9, 10, 11, X} << QList<int>{4, 12, 1} << true << 1
            << none;
        QTest::newRow("paste: 4 holes in a secret, not even on the repaired board")
            << "paste" << QList<int>{5, 8, 1} << QList<int>{X, 3, 7, 1, 0, X} << QList<int>{6, 8, 1} << false << 2
            << none;
        QTest::newRow("paste: an empty hole below the expert level, not even on the repaired board")
            << "paste" << QList<int>{4, 9, 1} << QList<int>{X, 3, V, 1, 0, X} << QList<int>{4, 12, 1} << false << 2
            << none;

        // The check marks bring a board size to 4, a colour count to 6 and a
        // level to 0, each named to the developer, before the board is set
        // up: no beep.
        for (const QString &via : {QStringLiteral("preferences"), QStringLiteral("document")}) {
            const auto row = [&via](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(via + QStringLiteral(": ") + QLatin1String(name)));
            };
            const QList<int> fourSix{4, 6, 0};
            const QList<int> inPlay{X, 3, 7, 1, 0, X};
            row("5 holes") << via << QList<int>{5, 6, 0} << inPlay << fourSix << true << 0
                           << QStringList{message("NbTrous", 5)};
            row("7 colours") << via << QList<int>{4, 7, 0} << inPlay << fourSix << true << 0
                             << QStringList{message("NbCouleurs", 7)};
            row("level 3") << via << QList<int>{4, 6, 3} << inPlay << fourSix << true << 0
                           << QStringList{message("NoNiveau", 3)};
            const QStringList three{message("NbTrous", 5), message("NbCouleurs", 7), message("NoNiveau", 3)};
            row("all three") << via << QList<int>{5, 7, 3} << QList<int>{X, 5, 2, 0, 3, X} << fourSix << true << 0
                             << three;
            row("a 6-hole, 12-colour expert game, not even on the repaired board")
                << via << QList<int>{5, 7, 3} << QList<int>{11, V, 9, 8, V, 3} << fourSix << false << 0 << three;
            row("8 colours in play, not even on the repaired board")
                << via << QList<int>{4, 9, 0} << QList<int>{X, 4, 6, 1, 0, X} << fourSix << false << 0
                << QStringList{message("NbCouleurs", 9)};
        }
    }

    void broughtIn()
    {
        QFETCH(QString, via);
        QFETCH(QList<int>, sizes);
        QFETCH(QList<int>, secret);
        QFETCH(QList<int>, board);
        QFETCH(bool, taken);
        QFETCH(int, beeps);
        QFETCH(QStringList, messages);
        WinMain &w = winMain();
        // The game a file was written from: on the board it is restored on,
        // or, when it does not fit the repaired board, on its own.
        const QList<int> real = taken ? board : QList<int>{secret.first() == X ? 4 : 6, 12, NivExpert};

        if (via == QLatin1String("paste")) {
            const ClipboardRecord::Combination combination{qint16(sizes[0]), qint16(sizes[1]), qint16(sizes[2]),
                                                           false, ColourOrder, rowOf(secret)};
            const QString text = ClipboardRecord::clipboardText(combination, QStringLiteral("Expert"));
            QGuiApplication::clipboard()->setText(text);
            anotherGame();
            SeamRecorder seams;
            QVERIFY(app()._FichierNouvPartPpap_Action());
            runSteps(w);
            QCOMPARE(seams.beeps, beeps);
            QCOMPARE(seams.messages, messages);
            QCOMPARE(w.CombVue, taken);
        } else if (via == QLatin1String("preferences")) {
            gameToWrite(secret, real, sizes);
            QVERIFY(app().PrefsEcrire(prefsFile(), true));
            anotherGame();
            Fncts::AinitProg = false;
            w.hide();
            SeamRecorder seams;
            // A launch that restores no game greets with the About window,
            // and ends once it is closed.
            ModalAnswerer answers;
            answers.actOn(QStringLiteral("WinInfos"),
                          [](QWidget *dialog) { static_cast<WinInfos *>(dialog)->BoutonOk()->click(); });
            app().Event_Opening();
            QTRY_VERIFY_WITH_TIMEOUT(Fncts::AinitProg, 10000);
            QCOMPARE(answers.seen.size(), taken ? 0 : 1);
            QCOMPARE(w.ThrPd1, taken);
            QCOMPARE(seams.beeps, beeps);
            QCOMPARE(seams.messages, messages);
        } else {
            const QFileInfo document(mHome.filePath(QStringLiteral("partie.kolvenda")));
            gameToWrite(secret, real, sizes);
            QVERIFY(app().PrefsEcrire(document, false));
            anotherGame();
            SeamRecorder seams;
            w.OuvrPartieFich(document);
            QCOMPARE(seams.sounds.contains(QStringLiteral("Carillon")), taken);
            runSteps(w);
            QCOMPARE(seams.beeps, beeps);
            QCOMPARE(seams.messages, messages);
        }

        QCOMPARE((QList<int>{w.NbTrous, w.NbCouleurs, w.NoNiveau}), board);
        if (taken)
            QCOMPARE(listOf(w.Combinaison), secret);
        // Whatever was taken, the game stands on the board laid out.
        QVERIFY(gameFitsBoard(w));
        QCOMPARE(w.NoCoup, qint16(0));
        QVERIFY(!w.isOver());
        checkOptionMarks(w);
        QVERIFY(Fncts::DrapMenu);
    }
};

KOLVENDA_TEST_MAIN(TestSizesOutOfRange)
#include "tst_sizesoutofrange.moc"
