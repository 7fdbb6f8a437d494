/*
 * Runs Fncts::DefDossAppDataPref on real folders and checks what it leaves on disk, in
 * Fncts::DossierPref and in the recorded beeps and messages. init builds an empty home and resets
 * the state shared by the whole process, which is the two environment variables and DossierPref. A
 * test then plants older or obstructing items, makes the call, and ends with expectQuiet for a
 * success or expectFailureReported for a failure, plus checks that the user's files survived.
 */
#include "SeamRecorder.h"
#include "TempFiles.h"
#include "TestMain.h"
#include "support/DataFolder.h"
#include "support/FileItems.h"
#include "support/Globals.h"
#include "support/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

// The one message expected whatever the cause of the failure. It is built during static
// initialisation, before any test runs.
const QString Failure = Fncts::DevErrorText(QStringLiteral("DefDossAppDataPref, problem while creating Preferences folder!"));

} // namespace

// Each case gets its own user data and configuration folders, named to the
// program through XDG_DATA_HOME and XDG_CONFIG_HOME.
class TestDataFolder : public QObject
{
    Q_OBJECT
private:
    // Held by pointer so that each test gets a new one: destroying a QTemporaryDir deletes its
    // folder and what the test put there.
    std::unique_ptr<QTemporaryDir> mHome;
    std::unique_ptr<SeamRecorder> mSeams;
    // Without an argument the path ends in a slash, as those of config() and dataFolder() do.
    // Callers that need the bare name remove it with chopped(1) or cleanPath.
    QString data(const QString &relative = {}) const { return mHome->filePath("data/" + relative); }
    QString config(const QString &relative = {}) const { return mHome->filePath("config/" + relative); }
    QString dataFolder(const QString &relative = {}) const { return data(Fncts::DataFolderName() + '/' + relative); }
    // The variables belong to the whole process and outlive the test, so init sets them again each
    // time. A test wanting other places calls this again before DefDossAppDataPref.
    void pointHomesAt(const QString &dataHome, const QString &configHome)
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    }
    // A failed QCOMPARE returns from this helper only: the test is marked as failed, but its
    // remaining lines still run.
    void expectQuiet() const
    {
        QCOMPARE(mSeams->beeps, 0);
        QCOMPARE(mSeams->messages, QStringList());
    }
    void expectFailureReported() const
    {
        QCOMPARE(mSeams->beeps, 3);
        QCOMPARE(mSeams->messages, QStringList{Failure});
        // No data folder is left set: not what took its name, not one half made.
        QVERIFY(Fncts::IsNone_f(Fncts::DossierPref));
    }

private slots:
    void init()
    {
        mHome = std::make_unique<QTemporaryDir>();
        QVERIFY(mHome->isValid());
        QVERIFY(QDir().mkpath(data()));
        QVERIFY(QDir().mkpath(config()));
        pointHomesAt(data(), config());
        mSeams = std::make_unique<SeamRecorder>();
        mSeams->useManualClock();
        // This is a global, so the folder found by the previous test would otherwise still be set.
        Fncts::DossierPref = QFileInfo();
    }

    void cleanup()
    {
        mSeams.reset();
        mHome.reset();
    }

    void firstLaunchMakesAnEmptyFolder()
    {
        QVERIFY(Fncts::DefDossAppDataPref());
        QCOMPARE(Fncts::DossierPref.absoluteFilePath(), QDir::cleanPath(dataFolder()));
        QCOMPARE(Fncts::DataFolderName(), QStringLiteral("org.kolvenda.Kolvenda Datas"));
        QVERIFY(QFileInfo(dataFolder()).isDir());
        // Hidden and System make the listing include dot files and broken links, so a leftover of
        // either kind counts as not empty.
        QVERIFY(QDir(dataFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        expectQuiet();
    }

    void existingFolderLeavesOlderPlacesAlone()
    {
        // The three places hold different contents, so the checks below show which file was used
        // and that none was overwritten.
        makeFile(dataFolder(Fncts::PrefsFileName), "current");
        makeFile(config("Kolvenda/Kolvenda Prefs.txt"), "older folder");
        makeFile(config(Fncts::PrefsFileName), "older file");
        QVERIFY(Fncts::DefDossAppDataPref());
        QCOMPARE(contentOf(dataFolder(Fncts::PrefsFileName)), QByteArray("current"));
        QCOMPARE(contentOf(config("Kolvenda/Kolvenda Prefs.txt")), QByteArray("older folder"));
        QCOMPARE(contentOf(config(Fncts::PrefsFileName)), QByteArray("older file"));
        expectQuiet();
    }

    void olderFolderBecomesTheDataFolder_data()
    {
        QTest::addColumn<bool>("alsoOlderFile");
        QTest::newRow("folder only") << false;
        QTest::newRow("folder and file") << true;
    }

    // The older folder is moved whole, other files included, and takes the new name. When an older
    // single file exists too, the folder wins and the file stays where it was.
    void olderFolderBecomesTheDataFolder()
    {
        QFETCH(bool, alsoOlderFile);
        makeFile(config("Kolvenda/Kolvenda Prefs.txt"), "older folder");
        makeFile(config("Kolvenda/other"), "kept");
        if (alsoOlderFile)
            makeFile(config(Fncts::PrefsFileName), "older file");
        QVERIFY(Fncts::DefDossAppDataPref());
        QVERIFY(!QFileInfo::exists(config("Kolvenda")));
        QCOMPARE(contentOf(dataFolder(Fncts::PrefsFileName)), QByteArray("older folder"));
        QCOMPARE(contentOf(dataFolder("other")), QByteArray("kept"));
        // One check for both rows: the older file is still there if it was planted, and is not
        // created if it was not.
        QCOMPARE(QFileInfo::exists(config(Fncts::PrefsFileName)), alsoOlderFile);
        // The old name must not remain in the data location either;
        // olderFolderThatCannotMoveIsAFailure shows that an item of that name there blocks the
        // move.
        QVERIFY(!QFileInfo::exists(data("Kolvenda")));
        expectQuiet();
    }

    void olderFileMovesIntoANewFolder()
    {
        makeFile(config(Fncts::PrefsFileName), "older file");
        QVERIFY(Fncts::DefDossAppDataPref());
        QCOMPARE(contentOf(dataFolder(Fncts::PrefsFileName)), QByteArray("older file"));
        // The file is moved, not copied, so no second set of preferences stays behind.
        QVERIFY(!QFileInfo::exists(config(Fncts::PrefsFileName)));
        expectQuiet();
    }

    void olderItemNamedLikeTheFolderButAFileStays()
    {
        // Only a folder counts as the older folder. A plain file of that name is left alone and a
        // new data folder is made.
        makeFile(config("Kolvenda"), "not ours");
        QVERIFY(Fncts::DefDossAppDataPref());
        QVERIFY(QFileInfo(dataFolder()).isDir());
        QCOMPARE(contentOf(config("Kolvenda")), QByteArray("not ours"));
        expectQuiet();
    }

    void missingConfigurationFolder()
    {
        // This folder is not created, so there is no older place to search; that is not an error.
        pointHomesAt(data(), mHome->filePath("no config"));
        QVERIFY(Fncts::DefDossAppDataPref());
        QVERIFY(QFileInfo(dataFolder()).isDir());
        expectQuiet();
    }

    void missingDataLocationIsMade()
    {
        // Several levels are missing here, so the whole path has to be made, not just the data
        // folder itself.
        const QString fresh = mHome->filePath("new user/.local/share");
        pointHomesAt(fresh, config());
        QVERIFY(Fncts::DefDossAppDataPref());
        QVERIFY(QFileInfo(fresh + '/' + Fncts::DataFolderName()).isDir());
        expectQuiet();
    }

    void dataLocationThatCannotBeMadeIsAFailure_data()
    {
        QTest::addColumn<QString>("dataHome"); // below the test's home, unless absolute
        QTest::newRow("below a plain file") << "plain file/share";
        QTest::newRow("a plain file") << "plain file";
        // Nothing can be made there, not even by root: a read-only home.
        QTest::newRow("read-only") << "/proc/kolvenda/share";
    }

    void dataLocationThatCannotBeMadeIsAFailure()
    {
        QFETCH(QString, dataHome);
        makeFile(mHome->filePath("plain file"), "x");
        pointHomesAt(QDir::isAbsolutePath(dataHome) ? dataHome : mHome->filePath(dataHome), config());
        // init leaves this empty, which would let the check for "none" pass by itself. Starting
        // from a folder that exists shows that a failure clears the old value.
        Fncts::DossierPref = QFileInfo(mHome->path());
        QVERIFY(!Fncts::DefDossAppDataPref());
        expectFailureReported();
        QCOMPARE(contentOf(mHome->filePath("plain file")), QByteArray("x"));
    }

    void fileInPlaceOfTheFolderIsAFailure()
    {
        // The slash is removed so that a plain file can take the exact name of the data folder.
        makeFile(dataFolder().chopped(1), "the user's own file");
        makeFile(config(Fncts::PrefsFileName), "older file");
        QVERIFY(!Fncts::DefDossAppDataPref());
        expectFailureReported();
        QCOMPARE(contentOf(dataFolder().chopped(1)), QByteArray("the user's own file"));
        // With no folder to receive it, the older file must stay in place, or the user would lose
        // the preferences.
        QCOMPARE(contentOf(config(Fncts::PrefsFileName)), QByteArray("older file"));
    }

    // The name is taken by a link that leads nowhere: QFileInfo::exists follows links and reports
    // false, yet a folder cannot be made under that name. The missing target must not be created
    // either.
    void folderThatCannotBeMadeIsAFailure()
    {
        // A link of the folder's name to a place whose parent is missing.
        QVERIFY(QFile::link(mHome->filePath("missing/parent/datas"), dataFolder().chopped(1)));
        QVERIFY(!Fncts::DefDossAppDataPref());
        expectFailureReported();
        QVERIFY(!QFileInfo::exists(mHome->filePath("missing")));
    }

    void olderFolderThatCannotMoveIsAFailure()
    {
        makeFile(config("Kolvenda/Kolvenda Prefs.txt"), "older folder");
        makeFile(data("Kolvenda"), "in the way");
        QVERIFY(!Fncts::DefDossAppDataPref());
        expectFailureReported();
        // A failed move leaves both sides as they were: the older folder is still complete and the
        // obstructing file is not overwritten.
        QCOMPARE(contentOf(config("Kolvenda/Kolvenda Prefs.txt")), QByteArray("older folder"));
        QCOMPARE(contentOf(data("Kolvenda")), QByteArray("in the way"));
    }
};

KOLVENDA_TEST_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
