// A combination handed over through the clipboard with the menu commands:
// the copy and what it refuses, the paste of its text into another game, and
// what a damaged or hostile pasted text starts instead.
#include "GameBoard.h"
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "SpriteLists.h"
#include "StepRunner.h"
#include "TestMain.h"
#include "board/DragCanvas.h"
#include "board/DragPic.h"
#include "game/BoardFit.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "storage/CoDec.h"
#include "storage/ScramblerKeys.h"
#include "support/Globals.h"

#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

constexpr char ColourOrder[] = "3\t7\t1\t0\t5\t2\t4\t6\t8\t9\t10\t11";

QClipboard *clipboard()
{
    return QGuiApplication::clipboard();
}

// A record line around this record text, scrambled under `key`.
QString recordLine(const QString &record, const char *key = Scrambler::KeyPressePapiers)
{
    return QStringLiteral("Kvnd\"") + Fncts::CoDec(record, QLatin1String(key), true, 1) + QStringLiteral("\"Kvnd");
}

// A record of a 4-hole normal game with the colour order above and this
// secret field.
QString recordWithSecret(const QString &secret)
{
    return QStringLiteral("4\n8\n1\nFalse\n") + QLatin1String(ColourOrder) + u'\n' + secret;
}

// A new game, not modified, on settings no pasted record below asks for.
WinMain &gameBeforeThePaste()
{
    WinMain &w = prepareWinMain(6, 12, NivExpert, true);
    std::reverse(w.CoulPions.begin(), w.CoulPions.end());
    w.Initialisation(true, TireCombHasard);
    w.DebCoup = w.NoCoup;
    return w;
}

QList<int> coloursOf(const WinMain &w)
{
    return QList<int>(w.CoulPions.begin(), w.CoulPions.end());
}

} // namespace

class TestClipboardExchange : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir mHome;

private slots:
    void initTestCase()
    {
        QVERIFY(mHome.isValid());
        qputenv("HOME", QFile::encodeName(mHome.filePath("home")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(mHome.filePath("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(mHome.filePath("config")));
        useSilentSounds();
        app().bindMenuHandlers();
        winMain().show();
        QVERIFY(QTest::qWaitForWindowExposed(&winMain()));
        Fncts::AinitProg = true;
    }

    // Each size and level: the copy's text, then its paste into another
    // game starts the same game on the copied secret or try.
    void copyThenPaste_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("easy");
        QTest::addColumn<bool>("over"); // copies the secret, else the current try
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QString>("summary");
        QTest::newRow("4 holes, beginner, try") << 4 << 6 << 0 << false << false << QList<int>{-2, 5, 3, 1, 0, -2}
                                               << "Plateau : 4 trous, Nombre de pions : 6, Niveau : Débutant";
        QTest::newRow("4 holes, normal, easy, try")
            << 4 << 8 << 1 << true << false << QList<int>{-2, 7, 7, 1, 0, -2}
            << "Plateau : 4 trous, Nombre de pions : 8, Niveau : Normal - Mode facile";
        QTest::newRow("4 holes, expert, won") << 4 << 10 << 2 << false << true << QList<int>{-2, -1, 9, -1, 9, -2}
                                             << "Plateau : 4 trous, Nombre de pions : 10, Niveau : Expert";
        QTest::newRow("6 holes, beginner, easy, lost")
            << 6 << 12 << 0 << true << true << QList<int>{11, 10, 0, 1, 2, 3}
            << "Plateau : 6 trous, Nombre de pions : 12, Niveau : Débutant - Mode facile";
        QTest::newRow("6 holes, normal, try") << 6 << 6 << 1 << false << false << QList<int>{3, 3, 3, 3, 3, 3}
                                             << "Plateau : 6 trous, Nombre de pions : 6, Niveau : Normal";
        QTest::newRow("6 holes, expert, easy, empty holes in the try")
            << 6 << 8 << 2 << true << false << QList<int>{-1, 7, -1, -1, 2, -1}
            << "Plateau : 6 trous, Nombre de pions : 8, Niveau : Expert - Mode facile";
    }

    void copyThenPaste()
    {
        QFETCH(int, holes);
        QFETCH(int, colours);
        QFETCH(int, level);
        QFETCH(bool, easy);
        QFETCH(bool, over);
        QFETCH(QList<int>, values);
        QFETCH(QString, summary);
        const QList<int> colourOrder{3, 7, 1, 0, 5, 2, 4, 6, 8, 9, 10, 11};
        const QList<int> secret = over ? values : QList<int>(holes == 4 ? QList<int>{-2, 0, 1, 2, 3, -2}
                                                                        : QList<int>{0, 1, 2, 3, 4, 5});
        WinMain &w = startGame(secret, holes, colours, level, easy);
        std::copy(colourOrder.begin(), colourOrder.end(), w.CoulPions.begin());
        if (over)
            w.Perdu = true;
        else
            w.Essai.setRow(w.NoCoup, rowOf(values));
        SeamRecorder seams;

        QVERIFY(app()._FichierCombPressPap_Action());
        const QStringList lines = clipboard()->text().split(u'\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("Copiez le texte ci-dessous et sélectionnez le menu “Coller combinaison” "
                                          "dans Kolvenda :"));
        QCOMPARE(lines[1], summary);
        QVERIFY(lines[2].startsWith(QStringLiteral("Kvnd\"")) && lines[2].endsWith(QStringLiteral("\"Kvnd")));
        QCOMPARE(lines[2].count(u'"'), 2);
        QCOMPARE(lines[3], QString());
        QCOMPARE(seams.sounds.last(), QStringLiteral("Diapo"));
        QCOMPARE(seams.beeps, 0);
        QVERIFY(Fncts::DrapMenu);

        gameBeforeThePaste();
        seams.sounds.clear();
        QVERIFY(app()._FichierNouvPartPpap_Action());
        QCOMPARE(w.NbTrous, qint16(holes));
        QCOMPARE(w.NbCouleurs, qint16(colours));
        QCOMPARE(w.NoNiveau, qint16(level));
        QCOMPARE(w.ModeFacile, easy);
        QCOMPARE(coloursOf(w), colourOrder);
        QCOMPARE(listOf(w.Combinaison), values);
        QCOMPARE(w.NoCoup, qint16(0));
        QCOMPARE(w.DebCoup, qint16(0));
        QVERIFY(!w.isOver());
        QVERIFY(w.CombVue);
        QVERIFY(spriteIds(*w.CanvPlateau()).contains(IdPicCombV));
        checkOptionMarks(w);
        // Busy until the cover has been shaken.
        QVERIFY(!Fncts::DrapMenu);
        QVERIFY(runSteps(w).first().startsWith(QStringLiteral("7@")));
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(seams.sounds, QStringList{"Beep3"});
        QCOMPARE(seams.beeps, 0);
        QCOMPARE(seams.messages, QStringList());
    }

    // A try that cannot be the secret at its level is not copied: one beep,
    // the level named, the clipboard as it was.
    void copyOfAnImpossibleTry_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("row");
        QTest::addColumn<QString>("levelName");
        QTest::newRow("normal, an empty hole") << 1 << QList<int>{-2, 1, -1, 2, 3, -2} << "Normal";
        QTest::newRow("beginner, a colour twice") << 0 << QList<int>{-2, 1, 1, 2, 3, -2} << "Débutant";
    }

    void copyOfAnImpossibleTry()
    {
        QFETCH(int, level);
        QFETCH(QList<int>, row);
        QFETCH(QString, levelName);
        WinMain &w = startGame({-2, 0, 1, 2, 3, -2}, 4, 8, level, false);
        w.Essai.setRow(w.NoCoup, rowOf(row));
        clipboard()->setText(QStringLiteral("kept"));
        SeamRecorder seams;
        ModalAnswerer answers;
        answers.press(QStringLiteral("Ok"));
        QVERIFY(app()._FichierCombPressPap_Action());
        QVERIFY(answers.waitDone());
        QCOMPARE(seams.beeps, 1);
        // The text's CR is shown as a line break.
        QCOMPARE(answers.seen[0].text, QStringLiteral("La combinaison de votre essai n'est pas valide.\nElle doit être "
                                                      "du niveau ")
                                           + levelName + u'.');
        QCOMPARE(answers.seen[0].icon, int(QMessageBox::Information));
        QCOMPARE(answers.seen[0].buttons, QStringList{"Ok"});
        QCOMPARE(clipboard()->text(), QStringLiteral("kept"));
        QVERIFY(!seams.sounds.contains(QStringLiteral("Diapo")));
        QVERIFY(Fncts::DrapMenu);
    }

    // With sounds off the copy is silent; it still ends at once.
    void copyWithoutSounds()
    {
        WinMain &w = startGame({-2, 0, 1, 2, 3, -2}, 4, 6, NivNormal, false);
        w.Gagne = true;
        app().Sfx = false;
        SeamRecorder seams;
        QVERIFY(app()._FichierCombPressPap_Action());
        QVERIFY(seams.sounds.isEmpty());
        QVERIFY(clipboard()->text().contains(QStringLiteral("\"Kvnd")));
        app().Sfx = true;
    }

    // What a damaged or hostile text starts: one beep, a new random game on
    // the settings read before the damage (-1: the set-up's own repair), the
    // marks in line, the cover's shake.
    void pasteOfADamagedText_data()
    {
        QTest::addColumn<QString>("text"); // "" stands for a picture alone
        QTest::addColumn<QList<int>>("settings");
        QTest::addColumn<int>("beeps");
        const QList<int> unchanged{6, 12, NivExpert, true};
        const QList<int> pasted{4, 8, NivNormal, false};
        const QString whole = recordLine(recordWithSecret(QStringLiteral("-2\t3\t7\t1\t0\t-2")));
        QTest::newRow("a picture alone") << QString() << unchanged << 1;
        // The closing marker and the last five bytes of the record lost: four
        // values in the secret.
        QTest::newRow("truncated") << whole.left(whole.size() - 5 - 10) + QStringLiteral("\"Kvnd") << pasted << 1;
        QTest::newRow("another key") << recordLine(recordWithSecret(QStringLiteral("-2\t3\t7\t1\t0\t-2")),
                                                   Scrambler::KeyCombinaison)
                                     << QList<int>{-1, -1, -1, -1} << -1;
        QTest::newRow("pawn 12") << recordLine(recordWithSecret(QStringLiteral("-2\t3\t7\t12\t0\t-2"))) << pasted << 1;
        QTest::newRow("pawn -3") << recordLine(recordWithSecret(QStringLiteral("-3\t3\t7\t1\t0\t-2"))) << pasted << 1;
        QTest::newRow("pawn 256 + 1") << recordLine(recordWithSecret(QStringLiteral("-2\t257\t7\t1\t0\t-2")))
                                      << pasted << 1;
        QTest::newRow("eleven colours")
            << recordLine(QStringLiteral("4\n8\n1\nFalse\n3\t7\t1\t0\t5\t2\t4\t6\t8\t9\t10\n-2\t3\t7\t1\t0\t-2"))
            << pasted << 1;
        QTest::newRow("plain words") << QStringLiteral("Bonjour !") << QList<int>{-1, -1, -1, -1} << -1;
        QTest::newRow("10 MB of text before a good record")
            << QString(10 * 1024 * 1024, u'a') + whole << unchanged << 1;
        // A secret that does not fit the board of the pasted settings.
        QTest::newRow("a pawn beside the holes") << recordLine(recordWithSecret(QStringLiteral("3\t3\t7\t1\t0\t-2")))
                                                 << pasted << 1;
        // Sizes out of range with a good record: pasted as they stand, then
        // brought into range by the set-up, one beep each.
        QTest::newRow("sizes out of range")
            << recordLine(QStringLiteral("5\n7\n3\nTrue\n") + QLatin1String(ColourOrder) + QStringLiteral("\n1\t2\t3\t4\t5\t6"))
            << QList<int>{6, 12, NivExpert, true} << 3;
    }

    void pasteOfADamagedText()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, settings);
        QFETCH(int, beeps);
        WinMain &w = gameBeforeThePaste();
        if (text.isEmpty()) {
            auto *picture = new QMimeData;
            picture->setImageData(QImage(8, 8, QImage::Format_RGB32));
            clipboard()->setMimeData(picture);
        } else {
            clipboard()->setText(text);
        }
        SeamRecorder seams;
        QVERIFY(app()._FichierNouvPartPpap_Action());
        const QList<int> now{w.NbTrous, w.NbCouleurs, w.NoNiveau, w.ModeFacile};
        for (int k = 0; k < settings.size(); ++k)
            if (settings[k] >= 0)
                QCOMPARE(now[k], settings[k]);
        QVERIFY(now[0] == 4 || now[0] == 6);
        QVERIFY(QList<int>({6, 8, 10, 12}).contains(now[1]));
        QVERIFY(now[2] >= NivDebutant && now[2] <= NivExpert);
        if (beeps >= 0)
            QCOMPARE(seams.beeps, beeps);
        else
            QVERIFY(seams.beeps >= 1);
        const bool pastedSecret = QTest::currentDataTag() == QLatin1String("sizes out of range");
        QCOMPARE(w.CombVue, pastedSecret);
        if (pastedSecret)
            QCOMPARE(listOf(w.Combinaison), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(w.NoCoup, qint16(0));
        QCOMPARE(w.DebCoup, qint16(0));
        QVERIFY(secretFitsBoard(w, w.Combinaison));
        checkOptionMarks(w);
        QVERIFY(!Fncts::DrapMenu);
        QVERIFY(runSteps(w).first().startsWith(QStringLiteral("7@")));
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(seams.messages, QStringList());
    }

    // "Annuler" at the prompt: the clipboard is not read, nothing changes.
    void pasteCancelledAtThePrompt()
    {
        WinMain &w = gameBeforeThePaste();
        w.NoCoup = 2;
        const QList<int> secret = listOf(w.Combinaison);
        clipboard()->setText(recordLine(recordWithSecret(QStringLiteral("-2\t3\t7\t1\t0\t-2"))));
        SeamRecorder seams;
        ModalAnswerer answers;
        answers.press(QStringLiteral("Annuler"));
        QVERIFY(app()._FichierNouvPartPpap_Action());
        QVERIFY(answers.waitDone());
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(w.NbTrous, qint16(6));
        QCOMPARE(listOf(w.Combinaison), secret);
        QCOMPARE(w.NoCoup, qint16(2));
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!w.TimerDoEv()->isActive());
    }

    // While busy both commands do nothing.
    void busyCommandsDoNothing()
    {
        WinMain &w = gameBeforeThePaste();
        w.Gagne = true;
        clipboard()->setText(recordLine(recordWithSecret(QStringLiteral("-2\t3\t7\t1\t0\t-2"))));
        Fncts::DrapMenu = false;
        SeamRecorder seams;
        QVERIFY(app()._FichierCombPressPap_Action());
        QVERIFY(app()._FichierNouvPartPpap_Action());
        QVERIFY(clipboard()->text().startsWith(QStringLiteral("Kvnd")));
        QCOMPARE(w.NbTrous, qint16(6));
        QCOMPARE(seams.beeps, 0);
        QVERIFY(seams.sounds.isEmpty());
        Fncts::DrapMenu = true;
    }
};

KOLVENDA_TEST_MAIN(TestClipboardExchange)
#include "tst_clipboardexchange.moc"
