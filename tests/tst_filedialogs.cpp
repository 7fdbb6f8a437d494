/*
 * Checks what MyDialogSave and MyDialogLoad show, return and leave behind, by driving the dialogs
 * they open. The calls are modal, so a test first hands its answer to a ModalAnswerer through
 * answerFileDialog, then makes the call. While the dialog is up the answer copies its state into a
 * Shown and either cancels it or enters a path; the test compares that record and the returned
 * item afterwards. The tests share one temporary tree, the process environment and the global
 * flags DrapMenu and DrapDiagBox, so a test that changes one of these affects those that run after
 * it.
 */
#include "FileChoice.h"
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "TempFiles.h"
#include "TestMain.h"
#include "support/FileDialogs.h"
#include "support/FileItems.h"
#include "support/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

const QString Filter = QStringLiteral("Doc Kolvenda (*.kolvenda)");
// Also the window title the dialogs are expected to carry.
const QString Prompt = QStringLiteral("S\u00e9lectionner le dossier de sauvegarde :");

// What a file dialog showed when it came up.
struct Shown
{
    QString folder;
    QString proposedName;
    QString title;
    QStringList filters;
    // These three flags and modality start at values no test expects, so a Shown that was never
    // filled in cannot pass.
    bool optionNative = true;
    bool lockWhileUp = true;
    bool diagBoxWhileUp = false;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget *parent = nullptr;
};

// Records the dialog, then chooses `choice` (a path) or cancels when empty.
ModalAnswerer &answerFileDialog(ModalAnswerer &answerer, Shown &shown, const QString &choice = {})
{
    // Runs later, inside the modal call. `shown` is captured by reference and must outlive that
    // call; `choice` is copied because its default value is a temporary.
    return answerer.act([&shown, choice](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog) {
            // The return, like the one inside QVERIFY below, leaves this lambda and not the test
            // function; the test learns of the failure because it has been recorded.
            QTest::qFail("not a file dialog", __FILE__, __LINE__);
            return;
        }
        shown.folder = dialog->directory().absolutePath();
        // fileNameEdit is the object name Qt gives the name field of its own widget dialog. A
        // native dialog has no such child, so this lookup relies on DontUseNativeDialog being set.
        auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameEdit);
        shown.proposedName = nameEdit->text();
        shown.title = dialog->windowTitle();
        shown.filters = dialog->nameFilters();
        // The option is a negative one, hence the inversion: DontUseNativeDialog set gives
        // optionNative false.
        shown.optionNative = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        // Both flags have to be read here, while the dialog is up: by the time the call returns
        // they are expected to be back at their idle values.
        shown.lockWhileUp = Fncts::DrapMenu;
        shown.diagBoxWhileUp = Fncts::DrapDiagBox;
        shown.modality = dialog->windowModality();
        shown.parent = dialog->parentWidget();
        if (choice.isEmpty())
            dialog->reject();
        else
            typeFileChoice(dialog, choice);
    });
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir mTemp;
    QString at(const QString &relative) const { return mTemp.filePath(relative); }

private slots:
    void initTestCase()
    {
        QVERIFY(mTemp.isValid());
        // The Documents folder is $HOME/Documents when no user-dirs.dirs says otherwise.
        qputenv("HOME", QFile::encodeName(at("home")));
        // Points at a folder that is not created here, so the settings of the user running the
        // tests cannot move the Documents folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(at("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(at("data")));
        QVERIFY(QDir().mkpath(at("home/Documents")));
        // A folder with a dot in its name, to show that a folder is opened as it is and not cut at
        // the dot like a file name.
        QVERIFY(QDir().mkpath(at("F/sub.d")));
        for (const QString name : {"notes.txt", ".profile", "README", "v1.2 final.kolvenda",
                                   "re\u0301sume\u0301.kolvenda"})
            makeFile(at("F/" + name));
    }

    void saveStartsFromTheInitialItem_data()
    {
        QTest::addColumn<QString>("initial");  // relative path, "" for none
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("folder");   // relative path
        QTest::addColumn<QString>("proposed");
        QTest::newRow("no item") << "" << "" << "home/Documents" << "";
        QTest::newRow("no item, name given") << "" << "Kolvenda Gm.kolvenda" << "home/Documents" << "Kolvenda Gm.kolvenda";
        // With no suggested name, the proposal is the item's name without its extension: notes.txt
        // gives notes. A suggested name replaces it whole, but the folder still comes from the
        // item.
        QTest::newRow("file") << "F/notes.txt" << "" << "F" << "notes";
        QTest::newRow("file, name given") << "F/notes.txt" << "Kolvenda Gm.kolvenda" << "F" << "Kolvenda Gm.kolvenda";
        // A dot in first place starts no extension; cutting there would leave an empty proposal.
        QTest::newRow("hidden file") << "F/.profile" << "" << "F" << ".profile";
        QTest::newRow("no extension") << "F/README" << "" << "F" << "README";
        // The cut is at the last dot, so the one in v1.2 stays.
        QTest::newRow("dots before the extension") << "F/v1.2 final.kolvenda" << "" << "F" << "v1.2 final";
        // On disk each accented e is two characters, e and U+0301; the proposal has them composed,
        // so 8 characters become 6.
        QTest::newRow("decomposed name") << "F/re\u0301sume\u0301.kolvenda" << "" << "F" << "r\u00e9sum\u00e9";
        // The item need not exist: its folder and name are still used.
        QTest::newRow("missing file") << "F/gone.kolvenda" << "" << "F" << "gone";
        QTest::newRow("folder") << "F/sub.d" << "" << "F/sub.d" << "";
    }

    void saveStartsFromTheInitialItem()
    {
        QFETCH(QString, initial);
        QFETCH(QString, suggested);
        QFETCH(QString, folder);
        QFETCH(QString, proposed);
        SeamRecorder seams;
        // Set to true so that the change to false during the dialog, and the return to true after
        // it, can both be seen.
        Fncts::DrapMenu = true;
        ModalAnswerer answerer;
        Shown shown;
        answerFileDialog(answerer, shown);
        // at("") would give the temporary folder itself, not an absent item, so an empty path is
        // turned into an empty QFileInfo.
        const QFileInfo item = initial.isEmpty() ? QFileInfo() : QFileInfo(at(initial));
        const QFileInfo result = Fncts::MyDialogSave(item, Prompt, Filter, suggested, nullptr, true);
        QVERIFY(answerer.waitDone());
        // The dialog was cancelled, which gives an item that IsNone_f accepts, and no message, as
        // the last check shows.
        QVERIFY(Fncts::IsNone_f(result));
        QCOMPARE(shown.folder, at(folder));
        QCOMPARE(shown.proposedName, proposed);
        QCOMPARE(shown.title, Prompt);
        QCOMPARE(shown.filters, QStringList{Filter});
        QVERIFY(!shown.optionNative);
        QCOMPARE(shown.modality, Qt::ApplicationModal);
        QVERIFY(!shown.lockWhileUp);
        QVERIFY(shown.diagBoxWhileUp);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!Fncts::DrapDiagBox);
        QCOMPARE(seams.messages, QStringList());
    }

    // Without a Documents folder both dialogs start in the home folder: the
    // program's own folder is read-only once installed. Without a home
    // either, the program's folder is all that is left.
    void withoutDocumentsStartsAtHome_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("homeExists");
        QTest::newRow("open") << false << true;
        QTest::newRow("save") << true << true;
        QTest::newRow("open, no home") << false << false;
    }
    void withoutDocumentsStartsAtHome()
    {
        QFETCH(bool, save);
        QFETCH(bool, homeExists);
        // "homeless" is never created, so HOME then names a folder that does not exist.
        const QString home = at(homeExists ? "bare home" : "homeless");
        if (homeExists)
            QVERIFY(QDir().mkpath(home));
        qputenv("HOME", QFile::encodeName(home));
        ModalAnswerer answerer;
        Shown shown;
        answerFileDialog(answerer, shown);
        if (save)
            Fncts::MyDialogSave(QFileInfo(), Prompt, Filter, QString(), nullptr, true);
        else
            Fncts::MyDialogLoad(QFileInfo(), Prompt, Filter, nullptr, true);
        QVERIFY(answerer.waitDone());
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave later tests with the wrong home.
        qputenv("HOME", QFile::encodeName(at("home")));
        QCOMPARE(shown.folder, homeExists ? home : Fncts::RetDossCetApp().absoluteFilePath());
    }

    void loadReturnsTheChosenFile()
    {
        ModalAnswerer answerer;
        Shown shown;
        answerFileDialog(answerer, shown, at("F/v1.2 final.kolvenda"));
        const QFileInfo result = Fncts::MyDialogLoad(QFileInfo(at("F/notes.txt")), Prompt, Filter, nullptr, true);
        QVERIFY(answerer.waitDone());
        QCOMPARE(shown.folder, at("F"));
        // Loading takes the folder from the initial item but not its name, where saving would have
        // proposed "notes".
        QCOMPARE(shown.proposedName, QString());
        QCOMPARE(result.absoluteFilePath(), at("F/v1.2 final.kolvenda"));
    }

    void saveReturnsTheChosenPlace()
    {
        ModalAnswerer answerer;
        Shown shown;
        answerFileDialog(answerer, shown, at("F/sub.d/new game.kolvenda"));
        // The dialog starts in F with a suggested name, and the answer differs in both folder and
        // name, so a result built from either starting value would fail.
        const QFileInfo result = Fncts::MyDialogSave(QFileInfo(at("F/notes.txt")), Prompt, Filter,
                                                     QStringLiteral("Kolvenda Gm.kolvenda"), nullptr, true);
        QVERIFY(answerer.waitDone());
        QCOMPARE(result.absoluteFilePath(), at("F/sub.d/new game.kolvenda"));
    }

    // A name typed without an extension gets the filter's; one with any
    // extension keeps it.
    void saveAddsTheTypesExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        // The added extension comes from the pattern in Filter: "*.kolvenda" turns partie into
        // partie.kolvenda.
        QTest::newRow("no extension") << "partie" << "partie.kolvenda";
        QTest::newRow("the extension") << "partie.kolvenda" << "partie.kolvenda";
        QTest::newRow("another extension") << "partie.txt" << "partie.txt";
    }

    void saveAddsTheTypesExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        ModalAnswerer answerer;
        Shown shown;
        answerFileDialog(answerer, shown, at("F/sub.d/" + typed));
        const QFileInfo result = Fncts::MyDialogSave(QFileInfo(), Prompt, Filter, QString(), nullptr, true);
        QVERIFY(answerer.waitDone());
        QCOMPARE(result.absoluteFilePath(), at("F/sub.d/" + saved));
    }

    void idleLockIsPutBackAsItWas_data()
    {
        QTest::addColumn<bool>("before");
        // true is the value of DrapMenu when the program is idle, false the value while a sequence
        // is already running.
        QTest::newRow("idle") << true;
        QTest::newRow("inside a sequence") << false;
    }

    void idleLockIsPutBackAsItWas()
    {
        QFETCH(bool, before);
        Fncts::DrapMenu = before;
        ModalAnswerer answerer;
        Shown shown;
        answerFileDialog(answerer, shown, at("F/notes.txt"));
        Fncts::MyDialogLoad(QFileInfo(), Prompt, Filter, nullptr, true);
        QVERIFY(answerer.waitDone());
        QVERIFY(!shown.lockWhileUp);
        // Code that simply set DrapMenu to true on its way out would pass the "idle" row and fail
        // the other one; the earlier value has to be remembered.
        QCOMPARE(Fncts::DrapMenu, before);
        QVERIFY(!Fncts::DrapDiagBox);
    }

    void shownWithinAVisibleWindow()
    {
        SeamRecorder seams;
        QWidget window;
        window.resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ModalAnswerer answerer;
        Shown shown;
        answerFileDialog(answerer, shown);
        Fncts::MyDialogLoad(QFileInfo(), Prompt, Filter, &window, true);
        QVERIFY(answerer.waitDone());
        QCOMPARE(shown.parent, &window);
        QCOMPARE(shown.modality, Qt::WindowModal);

        window.hide();
        // One answer serves one dialog, so a second is given. Shown is reused and still holds the
        // first dialog's parent and modality, which the second must overwrite for the checks below
        // to pass.
        answerFileDialog(answerer, shown);
        Fncts::MyDialogLoad(QFileInfo(), Prompt, Filter, &window, true);
        QVERIFY(answerer.waitDone());
        // The same window is passed, but being hidden it is not used as parent, and the dialog
        // blocks the whole application instead.
        QCOMPARE(shown.parent, nullptr);
        QCOMPARE(shown.modality, Qt::ApplicationModal);
        QCOMPARE(seams.messages, QStringList());
    }
};

KOLVENDA_TEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
