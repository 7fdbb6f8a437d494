// Saving and opening game documents through the menu commands and the real
// file dialogs; the save prompt's answers; what is never deleted to make
// room for a game.
#include "FileChoice.h"
#include "GameBoard.h"
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "StepRunner.h"
#include "TempFiles.h"
#include "TestMain.h"
#include "board/DragCanvas.h"
#include "board/DragPic.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "support/FileItems.h"
#include "support/Globals.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

const QString Prompt = QStringLiteral("Une partie est en cours, souhaitez-vous l'enregistrer ?");
const QStringList PromptButtons{QStringLiteral("Enregistrer"), QStringLiteral("Annuler"),
                                QStringLiteral("Ne pas enregistrer")};

// A game on the board with `tries` rows played, their pegs stored, a check
// mark on the current row; over when `over` says so.
WinMain &gameOnBoard(int holes, int colours, int level, bool easy, int tries, const QString &over = {})
{
    const bool four = holes == 4;
    const int empty = level == NivExpert ? TrouVide : 2;
    WinMain &w = startGame(four ? QList<int>{-2, 1, 0, 3, empty, -2} : QList<int>{1, 0, 3, 2, 5, empty}, holes,
                           colours, level, easy);
    w.CoulPions = {3, 7, 1, 0, 5, 2, 4, 6, 8, 9, 10, 11};
    for (int r = 0; r < tries; ++r) {
        for (int p = 0; p < PositionCount; ++p)
            w.Essai(p, r) = isHole(w.NbTrous, p) ? w.CoulPions[(p + r) % colours] : PosHorsJeu;
        w.EssaiReponse.setRow(r, four ? rowOf({-2, -2, 1, 0, -1, -1}) : rowOf({1, 1, 0, -1, -1, -1}));
    }
    w.NoCoup = qint16(tries);
    w.CasesChecked[2] = true;
    w.Gagne = over == QLatin1String("won");
    w.Perdu = over == QLatin1String("lost");
    w.JoueurAtriche = over == QLatin1String("lost");
    w.Initialisation(false, TireCombHasard);
    return w;
}

// Everything a document carries of a game, as text for the comparisons.
QStringList gameOf(const WinMain &w)
{
    QStringList lines{QStringLiteral("holes %1 colours %2 level %3 easy %4 try %5")
                          .arg(w.NbTrous)
                          .arg(w.NbCouleurs)
                          .arg(w.NoNiveau)
                          .arg(w.ModeFacile)
                          .arg(w.NoCoup),
                      QStringLiteral("won %1 lost %2 cheated %3 seen %4")
                          .arg(w.Gagne)
                          .arg(w.Perdu)
                          .arg(w.JoueurAtriche)
                          .arg(w.CombVue)};
    const auto text = [](const auto &values) {
        QStringList numbers;
        for (auto v : values)
            numbers << QString::number(v);
        return numbers.join(u' ');
    };
    lines << QStringLiteral("secret ") + text(w.Combinaison) << QStringLiteral("colours ") + text(w.CoulPions)
          << QStringLiteral("checks ") + text(w.CasesChecked);
    for (int r = 0; r < RowCount; ++r)
        lines << QStringLiteral("row %1: ").arg(r) + text(w.Essai.row(r)) + QStringLiteral(" | ")
                + text(w.EssaiReponse.row(r));
    return lines;
}

// A new random game on other settings, not modified: opening asks nothing.
void anotherGame()
{
    WinMain &w = prepareWinMain(6, 12, NivNormal, true);
    w.Initialisation(true, TireCombHasard);
}

// Makes the next file dialog give back `path` as it stands, past the checks
// of its own button.
ModalAnswerer &returnPath(ModalAnswerer &answerer, const QString &path)
{
    return answerer.act([path](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        files->QDialog::done(QDialog::Accepted);
    });
}

} // namespace

class TestSaveGames : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir mHome;
    QString at(const QString &relative) const { return mHome.filePath(relative); }

private slots:
    void initTestCase()
    {
        QVERIFY(mHome.isValid());
        qputenv("HOME", QFile::encodeName(at("home")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(at("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(at("config")));
        QVERIFY(QDir().mkpath(at("home/Documents")));
        QVERIFY(QDir().mkpath(at("games")));
        useSilentSounds();
        app().bindMenuHandlers();
        winMain().show();
        QVERIFY(QTest::qWaitForWindowExposed(&winMain()));
        Fncts::AinitProg = true;
    }

    void init() { app().FichPartie = QFileInfo(); }

    // Each size and level, in progress and over: saved from the menu,
    // replaced by another game, opened from the menu, the same game again.
    void saveAndReopen_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("easy");
        QTest::addColumn<int>("tries");
        QTest::addColumn<QString>("over");
        QTest::newRow("4 holes, beginner") << 4 << 6 << 0 << false << 3 << "";
        QTest::newRow("4 holes, normal, easy") << 4 << 8 << 1 << true << 1 << "";
        QTest::newRow("4 holes, expert, won") << 4 << 10 << 2 << false << 5 << "won";
        QTest::newRow("6 holes, beginner, lost") << 6 << 12 << 0 << true << 15 << "lost";
        QTest::newRow("6 holes, normal") << 6 << 6 << 1 << false << 0 << "";
        QTest::newRow("6 holes, expert, easy") << 6 << 8 << 2 << true << 7 << "";
        // Qt takes a name that starts with ":" for one of its resources.
        QTest::newRow(":4 holes, normal, a name that starts with a colon") << 4 << 6 << 1 << false << 2 << "";
    }

    void saveAndReopen()
    {
        QFETCH(int, holes);
        QFETCH(int, colours);
        QFETCH(int, level);
        QFETCH(bool, easy);
        QFETCH(int, tries);
        QFETCH(QString, over);
        const QString document = at(QStringLiteral("games/%1.kolvenda").arg(QTest::currentDataTag()));
        WinMain &w = gameOnBoard(holes, colours, level, easy, tries, over);
        const QStringList saved = gameOf(w);
        SeamRecorder seams;

        // Saved: asked where, from the Documents folder, with the suggested
        // name; then the game counts as not modified.
        ModalAnswerer answers;
        QString startFolder;
        QString suggested;
        answers.act([&](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            startFolder = files->directory().absolutePath();
            suggested = QFileInfo(files->selectedFiles().value(0)).fileName();
            typeFileChoice(files, document);
        });
        QVERIFY(app()._FichierEnregistrerPartie_Action());
        QVERIFY(answers.waitDone());
        QCOMPARE(answers.seen[0].title, QStringLiteral("Sélectionner le dossier de sauvegarde :"));
        QCOMPARE(startFolder, at("home/Documents"));
        QCOMPARE(suggested, QStringLiteral("Kolvenda Gm.kolvenda"));
        QVERIFY(QFileInfo(document).isFile());
        QCOMPARE(app().FichPartie.absoluteFilePath(), document);
        QCOMPARE(w.DebCoup, w.NoCoup);
        QVERIFY(Fncts::DrapMenu);

        // Opened again over another game: from the document's folder, the
        // game, the check marks, the chime, and the program busy for a
        // second.
        anotherGame();
        QVERIFY(gameOf(w) != saved);
        chooseFile(answers, document);
        QVERIFY(app()._FichierOuvrirPartie_Action());
        QVERIFY(answers.waitDone());
        QCOMPARE(answers.seen.size(), 2);
        QCOMPARE(answers.seen[1].title, QStringLiteral("Sélectionner le fichier à charger :"));
        QCOMPARE(gameOf(w), saved);
        QCOMPARE(w.DebCoup, w.NoCoup);
        QCOMPARE(app().FichPartie.absoluteFilePath(), document);
        checkOptionMarks(w);
        QCOMPARE(seams.sounds, QStringList{"Carillon"});
        QVERIFY(!Fncts::DrapMenu);
        QCOMPARE(runSteps(w), QStringList{"13@1000"});
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(seams.beeps, 0);
        QCOMPARE(seams.messages, QStringList());
    }

    // The open dialog starts where the last game was saved or opened.
    void openStartsFromTheLastGame()
    {
        gameOnBoard(4, 6, NivNormal, false, 0);
        app().FichPartie = QFileInfo(at("games/elsewhere.kolvenda"));
        ModalAnswerer answers;
        QString startFolder;
        answers.act([&](QWidget *dialog) {
            startFolder = qobject_cast<QFileDialog *>(dialog)->directory().absolutePath();
            qobject_cast<QFileDialog *>(dialog)->reject();
        });
        app()._FichierOuvrirPartie_Action();
        QVERIFY(answers.waitDone());
        QCOMPARE(startFolder, at("games"));
    }

    // An existing document chosen again is replaced, once the dialog has
    // asked; the other game is then in it.
    void saveOverAnExistingDocument()
    {
        const QString document = at("games/replaced.kolvenda");
        makeFile(document, "old");
        WinMain &w = gameOnBoard(6, 10, NivNormal, false, 4);
        const QStringList saved = gameOf(w);
        SeamRecorder seams;
        ModalAnswerer answers;
        chooseFile(answers, document).press(QStringLiteral("Oui"));
        app()._FichierEnregistrerPartie_Action();
        QVERIFY(answers.waitDone());
        QCOMPARE(answers.seen[1].className, QStringLiteral("QMessageBox"));
        // Qt's own prompt, in the interface's French.
        QVERIFY2(answers.seen[1].text.contains(QStringLiteral("existe d\u00e9j\u00e0")), qPrintable(answers.seen[1].text));
        QVERIFY(contentOf(document).startsWith("Date Launch :@: "));
        QCOMPARE(w.DebCoup, w.NoCoup);

        anotherGame();
        chooseFile(answers, document);
        app()._FichierOuvrirPartie_Action();
        QVERIFY(answers.waitDone());
        QCOMPARE(gameOf(w), saved);
        runSteps(w);
        QCOMPARE(seams.beeps, 0);
    }

    // Anything but a regular file where the game would go (a folder, a fifo,
    // a device, or a link to one of these or to nothing) is refused and left
    // whole, whatever the file dialog let through.
    void saveOverWhatIsNotAFileIsRefused_data()
    {
        QTest::addColumn<QString>("place");
        for (const char *place : {"folder", "link to a folder", "fifo", "link to a fifo", "link to a device",
                                  "link to nothing"})
            QTest::newRow(place) << QString::fromLatin1(place);
    }

    void saveOverWhatIsNotAFileIsRefused()
    {
        QFETCH(QString, place);
        QTemporaryDir here;
        const QString target = here.filePath(QStringLiteral("kept.kolvenda"));
        QString before;
        if (place.endsWith(QLatin1String("folder"))) {
            makeFile(target + QStringLiteral("/inside.txt"), "mine");
            before = QStringLiteral("folder holding inside.txt");
        } else if (place.endsWith(QLatin1String("fifo"))) {
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
            before = QStringLiteral("fifo");
        } else if (place.endsWith(QLatin1String("device"))) {
            // The numbers of /dev/null, on a node of the test's own.
            if (::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("making a device node needs root");
            before = QStringLiteral("device");
        } else {
            before = QStringLiteral("nothing");
        }
        const auto placeNow = [&target] {
            struct stat own;
            if (::lstat(QFile::encodeName(target).constData(), &own) != 0)
                return QStringLiteral("nothing");
            if (S_ISDIR(own.st_mode))
                return QStringLiteral("folder holding ") + QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u' ');
            if (S_ISFIFO(own.st_mode))
                return QStringLiteral("fifo");
            if (S_ISCHR(own.st_mode) && own.st_rdev == makedev(1, 3))
                return QStringLiteral("device");
            return QStringLiteral("something else");
        };
        const bool link = place.startsWith(QLatin1String("link"));
        const QString chosen = link ? here.filePath(QStringLiteral("link.kolvenda")) : target;
        if (link)
            QVERIFY(QFile::link(target, chosen));
        WinMain &w = gameOnBoard(4, 8, NivNormal, false, 2);
        app().FichPartie = QFileInfo(at("games/before.kolvenda"));
        SeamRecorder seams;

        // Qt's dialog enters a folder typed in it: a folder comes back from
        // it only when it appears meanwhile, or from another dialog.
        ModalAnswerer answers;
        returnPath(answers, chosen).press(QStringLiteral("Ok"));
        app()._FichierEnregistrerPartie_Action();
        QVERIFY(answers.waitDone());
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(answers.seen.size(), 2);
        QCOMPARE(answers.seen[1].text, QStringLiteral("Remplacement impossible !"));
        QCOMPARE(answers.seen[1].icon, int(QMessageBox::Warning));
        QCOMPARE(answers.seen[1].buttons, QStringList{"Ok"});
        QCOMPARE(placeNow(), before);
        if (link)
            QCOMPARE(QFileInfo(chosen).symLinkTarget(), target);
        QCOMPARE(w.DebCoup, qint16(0));
        QCOMPARE(app().FichPartie.absoluteFilePath(), at("games/before.kolvenda"));
        QVERIFY(Fncts::DrapMenu);
    }

    // A document the player made read-only is replaced once the dialog has
    // asked, its folder allowing it, and stays read-only.
    void saveOverAReadOnlyDocument()
    {
        const QString document = at("games/read-only.kolvenda");
        makeFile(document, "old");
        QVERIFY(QFile::setPermissions(document, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        WinMain &w = gameOnBoard(6, 10, NivNormal, false, 4);
        const QStringList saved = gameOf(w);
        SeamRecorder seams;
        ModalAnswerer answers;
        chooseFile(answers, document).press(QStringLiteral("Oui"));
        app()._FichierEnregistrerPartie_Action();
        QVERIFY(answers.waitDone());
        QCOMPARE(answers.seen.size(), 2);
        QCOMPARE(seams.beeps, 0);
        QCOMPARE(w.DebCoup, w.NoCoup);
        QCOMPARE(app().FichPartie.absoluteFilePath(), document);
        struct stat after;
        QCOMPARE(::stat(QFile::encodeName(document).constData(), &after), 0);
        QCOMPARE(after.st_mode & 0777, mode_t(0444));
        QVERIFY(contentOf(document).startsWith("Date Launch :@: "));

        anotherGame();
        chooseFile(answers, document);
        app()._FichierOuvrirPartie_Action();
        QVERIFY(answers.waitDone());
        QCOMPARE(gameOf(w), saved);
        runSteps(w);
    }

    // A write that fails is told by the writer; the game stays modified.
    void failedWriteChangesNothing()
    {
        WinMain &w = gameOnBoard(4, 6, NivDebutant, false, 2);
        SeamRecorder seams;
        ModalAnswerer answers;
        returnPath(answers, at("games/no such folder/game.kolvenda")).press(QStringLiteral("Ok"));
        app()._FichierEnregistrerPartie_Action();
        QVERIFY(answers.waitDone());
        QCOMPARE(answers.seen[1].text, QStringLiteral("Il y a eu une erreur pendant l'écriture du fichier."));
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(w.DebCoup, qint16(0));
        QVERIFY(Fncts::IsNone_f(app().FichPartie));
    }

    // The prompt comes only for a modified game, with one beep; its answer
    // decides whether the command goes on. Paste stands for every command
    // that asks.
    void prompt_data()
    {
        QTest::addColumn<QString>("answer"); // a button, or "close", "escape"
        QTest::addColumn<QString>("saveTo"); // where the save dialog saves, "" cancels it
        QTest::addColumn<bool>("stops");
        QTest::addColumn<bool>("written");
        QTest::newRow("Enregistrer") << "Enregistrer" << "games/prompted.kolvenda" << false << true;
        QTest::newRow("Enregistrer, save dialog cancelled") << "Enregistrer" << "" << true << false;
        QTest::newRow("Annuler") << "Annuler" << "" << true << false;
        QTest::newRow("Ne pas enregistrer") << "Ne pas enregistrer" << "" << false << false;
        QTest::newRow("closed") << "close" << "" << true << false;
        QTest::newRow("Escape") << "escape" << "" << true << false;
    }

    void prompt()
    {
        QFETCH(QString, answer);
        QFETCH(QString, saveTo);
        QFETCH(bool, stops);
        QFETCH(bool, written);
        QFile::remove(at("games/prompted.kolvenda"));
        WinMain &w = gameOnBoard(6, 8, NivNormal, true, 3);
        const QStringList before = gameOf(w);
        SeamRecorder seams;
        ModalAnswerer answers;
        if (answer == QLatin1String("close"))
            answers.act([](QWidget *box) { box->close(); });
        else if (answer == QLatin1String("escape"))
            answers.act([](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); });
        else
            answers.press(answer);
        if (answer == QLatin1String("Enregistrer"))
            chooseFile(answers, saveTo.isEmpty() ? QString() : at(saveTo));

        QCOMPARE(app().DiagSiPartEnCours(w.isModified()), stops);
        QVERIFY(answers.waitDone());
        QCOMPARE(answers.seen[0].text, Prompt);
        QCOMPARE(answers.seen[0].icon, int(QMessageBox::Information));
        QCOMPARE(QSet<QString>(answers.seen[0].buttons.begin(), answers.seen[0].buttons.end()),
                 QSet<QString>(PromptButtons.begin(), PromptButtons.end()));
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(QFileInfo::exists(at("games/prompted.kolvenda")), written);
        QCOMPARE(w.DebCoup, written ? w.NoCoup : qint16(0));
        QCOMPARE(gameOf(w), before);
        QVERIFY(Fncts::DrapMenu);
    }

    void promptForAGameNotModified()
    {
        gameOnBoard(4, 6, NivDebutant, false, 0);
        SeamRecorder seams;
        QVERIFY(!app().DiagSiPartEnCours(false));
        QCOMPARE(seams.beeps, 0);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Open asks first: "Annuler" leaves everything, the open dialog never
    // shown; a game saved from the prompt stays saved and running when the
    // open dialog is then cancelled.
    void openAsksFirst()
    {
        WinMain &w = gameOnBoard(4, 8, NivExpert, false, 2);
        const QStringList before = gameOf(w);
        ModalAnswerer answers;
        answers.press(QStringLiteral("Annuler"));
        app()._FichierOuvrirPartie_Action();
        QVERIFY(answers.waitDone());
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(gameOf(w), before);
        QCOMPARE(w.DebCoup, qint16(0));

        const QString document = at("games/saved first.kolvenda");
        answers.press(QStringLiteral("Enregistrer"));
        chooseFile(answers, document);
        chooseFile(answers, QString());
        app()._FichierOuvrirPartie_Action();
        QVERIFY(answers.waitDone());
        QCOMPARE(answers.seen.size(), 4);
        QVERIFY(QFileInfo(document).isFile());
        QCOMPARE(gameOf(w), before);
        QCOMPARE(w.DebCoup, w.NoCoup);
        QVERIFY(Fncts::DrapMenu);
    }

    // Saving asks nothing first, whatever the state of the game.
    void saveAsksNothingFirst_data()
    {
        QTest::addColumn<int>("tries");
        QTest::addColumn<QString>("over");
        QTest::newRow("not modified") << 0 << "";
        QTest::newRow("over") << 4 << "lost";
    }

    void saveAsksNothingFirst()
    {
        QFETCH(int, tries);
        QFETCH(QString, over);
        WinMain &w = gameOnBoard(4, 6, NivDebutant, false, tries, over);
        w.DebCoup = w.NoCoup;
        SeamRecorder seams;
        ModalAnswerer answers;
        const QString document = at(QStringLiteral("games/%1.kolvenda").arg(QTest::currentDataTag()));
        chooseFile(answers, document);
        app()._FichierEnregistrerPartie_Action();
        QVERIFY(answers.waitDone());
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(answers.seen[0].className, QStringLiteral("QFileDialog"));
        QCOMPARE(seams.beeps, 0);
        QVERIFY(QFileInfo(document).isFile());
    }

    // A document without a whole game: a new random game on the settings it
    // held, the cover's shake instead of the chime, the last game kept.
    void openADocumentWithoutAGame()
    {
        const QString document = at("games/settings only.kolvenda");
        makeFile(document, "Nb Trous :@: 6\nNb Couleurs :@: 10\nNo Niveau :@: 2\n");
        WinMain &w = gameOnBoard(4, 6, NivDebutant, false, 0);
        app().FichPartie = QFileInfo(at("games/last.kolvenda"));
        SeamRecorder seams;
        ModalAnswerer answers;
        chooseFile(answers, document);
        app()._FichierOuvrirPartie_Action();
        QVERIFY(answers.waitDone());
        QCOMPARE(w.NbTrous, qint16(6));
        QCOMPARE(w.NbCouleurs, qint16(10));
        QCOMPARE(w.NoNiveau, NivExpert);
        QCOMPARE(w.NoCoup, qint16(0));
        QVERIFY(!w.isOver());
        QVERIFY(!w.CombVue);
        QCOMPARE(app().FichPartie.absoluteFilePath(), at("games/last.kolvenda"));
        QVERIFY(!Fncts::DrapMenu);
        const QStringList steps = runSteps(w);
        QVERIFY(steps.first().startsWith(QStringLiteral("7@")));
        QCOMPARE(seams.sounds, QStringList{"Beep3"});
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(seams.beeps, 0);
    }

    // While busy, the items are disabled and the commands do nothing.
    void busyCommandsDoNothing()
    {
        WinMain &w = gameOnBoard(4, 6, NivDebutant, false, 2);
        Fncts::DrapMenu = false;
        ModalAnswerer answers(500);
        answers.reject();
        QVERIFY(app()._FichierEnregistrerPartie_Action());
        QVERIFY(app()._FichierOuvrirPartie_Action());
        QVERIFY(!answers.waitDone());
        QVERIFY(answers.seen.isEmpty());
        QCOMPARE(w.DebCoup, qint16(0));
        Fncts::DrapMenu = true;
    }
};

KOLVENDA_TEST_MAIN(TestSaveGames)
#include "tst_savegames.moc"
