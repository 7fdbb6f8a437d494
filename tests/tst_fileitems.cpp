/*
 * Checks the helpers that work on file items: extensions, existence, links, name forms, colon
 * paths and deletion. Most tests read one temporary tree that initTestCase builds, while the
 * deleting tests make their own so that the shared one stays whole. AbsPath_f turns an item into a
 * path whose names are separated by colons, and GetFitemAbsPath finds the item again, so many
 * tests feed the result of the first to the second. The tests that move the current folder or set
 * ArretUrg change state of the whole process and put it back before they end.
 */
#include "TempFiles.h"
#include "TestMain.h"
#include "support/FileItems.h"
#include "support/Globals.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace {

// The same text in two spellings: 12 characters here, with separate accents, and 9 in Composed.
// QString compares character by character, so the two are unequal and a test can tell which one it
// got.
const QString Decomposed = QStringLiteral("Cafe\u0301 de\u0301ja\u0300");
const QString Composed = QStringLiteral("Caf\u00e9 d\u00e9j\u00e0");

void makeLink(const QString &target, const QString &link)
{
    // A link can be made whether or not its target exists, which the dangling and looping links
    // below depend on.
    QVERIFY(QFile::link(target, link));
}

bool there(const QString &path)
{
    const QFileInfo item(path);
    // exists() looks through a link at its target and is false for a dangling one; isSymLink()
    // still sees the link itself.
    return item.exists() || item.isSymLink();
}

} // namespace

class TestFileItems : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir mTemp;
    QString at(const QString &relative) const { return mTemp.filePath(relative); }

private slots:
    void initTestCase()
    {
        QVERIFY(mTemp.isValid());
        QVERIFY(QDir().mkpath(at("a/dir.d")));
        // A colon and separate accents in folder names: both change when the path is written with
        // colons and must be undone to find the folder again.
        QVERIFY(QDir().mkpath(at("a/x:y folder/" + Decomposed)));
        makeFile(at("a/b.txt"));
        makeFile(at("a/x:y"));
        // The file name is composed while its folder is decomposed, so no single spelling applied
        // to the whole path would match the disk.
        makeFile(at("a/x:y folder/" + Decomposed + "/r\u00e9sum\u00e9.kolvenda"));
        makeFile(at("a/\u65e5\u672c\u8a9e.kolvenda"));
        makeFile(at("a/.profile"));
        makeLink(at("a/b.txt"), at("a/link.txt"));
        makeLink(at("a/dir.d"), at("a/link.d"));
        makeLink(at("a/gone.txt"), at("a/dangling.txt"));
        // A link to itself: following it never reaches a file.
        makeLink(at("a/loop"), at("a/loop"));
        // Names that begin with a colon, which Qt may take for resource paths when they are given
        // as relative names.
        QVERIFY(QDir().mkpath(at("colons/:")));
        makeFile(at("colons/:/b"));
        makeFile(at("colons/:b"));
    }

    void extension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("noFolderExtension");
        QTest::addColumn<QString>("extension");
        QTest::newRow("file") << "b.txt" << true << ".txt";
        // The result keeps its dot and starts at the last one, so .tar is not part of it.
        QTest::newRow("last dot only") << "archive.tar.gz" << true << ".gz";
        QTest::newRow("no dot") << "README" << true << "";
        // A dot with nothing after it gives an empty extension, not ".".
        QTest::newRow("dot at the end") << "notes." << true << "";
        QTest::newRow("hidden file") << ".profile" << true << "";
        QTest::newRow("hidden file with extension") << ".config.ini" << true << ".ini";
        QTest::newRow("folder, folders have none") << "dir.d" << true << "";
        // The flag alone decides here: the same folder gives "" with true and ".d" with false.
        QTest::newRow("folder, folders have one") << "dir.d" << false << ".d";
        // A link counts as what it leads to, so this one is treated as a folder.
        QTest::newRow("link to a folder") << "link.d" << true << "";
        // Nothing on disk is needed: an item that does not exist is judged by its name.
        QTest::newRow("missing file") << "nothing.kolvenda" << true << ".kolvenda";
    }

    void extension()
    {
        QFETCH(QString, name);
        QFETCH(bool, noFolderExtension);
        QFETCH(QString, extension);
        QCOMPARE(Fncts::Extension_f(QFileInfo(at("a/" + name)), noFolderExtension), extension);
    }

    void folderTest()
    {
        QVERIFY(Fncts::IsDoss_f(QFileInfo(at("a/dir.d"))));
        // Links are followed by this test too.
        QVERIFY(Fncts::IsDoss_f(QFileInfo(at("a/link.d"))));
        QVERIFY(!Fncts::IsDoss_f(QFileInfo(at("a/b.txt"))));
        QVERIFY(!Fncts::IsDoss_f(QFileInfo(at("a/missing"))));
        QVERIFY(!Fncts::IsPackage_f(QFileInfo(at("a/dir.d"))));
    }

    void existenceAndAliases_data()
    {
        QTest::addColumn<QString>("name");
        // The two columns are the results with the second argument false and true. They differ for
        // links that lead nowhere: the link itself is there, but its target cannot be reached.
        QTest::addColumn<bool>("existsNoCheck");
        QTest::addColumn<bool>("existsChecked");
        QTest::addColumn<QString>("resolved"); // GetItemMoT_f with resolving; "" for none
        QTest::newRow("file") << "a/b.txt" << true << true << "a/b.txt";
        QTest::newRow("folder") << "a/dir.d" << true << true << "a/dir.d";
        QTest::newRow("missing") << "a/none" << false << false << "a/none";
        QTest::newRow("link to a file") << "a/link.txt" << true << true << "a/b.txt";
        QTest::newRow("link to a folder") << "a/link.d" << true << true << "a/dir.d";
        QTest::newRow("link whose target is gone") << "a/dangling.txt" << true << false << "";
        QTest::newRow("link to itself") << "a/loop" << true << false << "";
    }

    void existenceAndAliases()
    {
        QFETCH(QString, name);
        QFETCH(bool, existsNoCheck);
        QFETCH(bool, existsChecked);
        QFETCH(QString, resolved);
        const QFileInfo item(at(name));
        QCOMPARE(Fncts::PasNil_Existe_Alias(item, false), existsNoCheck);
        QCOMPARE(Fncts::PasNil_Existe_Alias(item, true), existsChecked);
        // Without resolving, the item comes back under its own path, even when it is a dangling
        // link or does not exist.
        QCOMPARE(Fncts::GetItemMoT_f(item, false).absoluteFilePath(), at(name));
        // Canonical paths are compared because the temporary folder may itself lie behind a link.
        // For the "missing" row both are empty, as Qt gives no canonical path to a file that does
        // not exist.
        const QFileInfo followed = Fncts::GetItemMoT_f(item, true);
        if (resolved.isEmpty())
            QVERIFY(Fncts::IsNone_f(followed));
        else
            QCOMPARE(followed.canonicalFilePath(), QFileInfo(at(resolved)).canonicalFilePath());
    }

    void noneAndRoot()
    {
        QVERIFY(!Fncts::PasNil_Existe_Alias(QFileInfo(), true));
        QVERIFY(Fncts::IsNone_f(Fncts::GetItemMoT_f(QFileInfo(), true)));
        QCOMPARE(Fncts::GetItemMoT_f(QFileInfo("/"), true).absoluteFilePath(), QStringLiteral("/"));
    }

    void itemCreatedBeforeItsFileIsSeenAfresh()
    {
        const QFileInfo item(at("late.txt"));
        // This call makes QFileInfo remember that the file is absent. The helpers have to look at
        // the disk again, or they would repeat the old answer once the file is made.
        QVERIFY(!item.exists());
        makeFile(at("late.txt"));
        QVERIFY(Fncts::PasNil_Existe_Alias(item, true));
        QVERIFY(Fncts::GetItemMoT_f(item, false).exists());
    }

    void nameForms()
    {
        // The second argument gives the direction, false for "/" to ":" and true for ":" to "/".
        // The third, when true, also composes the accents, as the two cases with Decomposed show.
        QCOMPARE(Fncts::Naff("a/b", false, true), QStringLiteral("a:b"));
        QCOMPARE(Fncts::Naff("a:b", true, false), QStringLiteral("a/b"));
        QCOMPARE(Fncts::Naff("x:" + Decomposed, true, true), "x/" + Composed);
        QCOMPARE(Fncts::Naff(Decomposed, true, false), Decomposed);
        QCOMPARE(Fncts::NrmStgEnc(Decomposed, Fncts::NrmDefault), Composed);
        QCOMPARE(Fncts::NrmStgEnc(Composed, Fncts::NrmDefault), Composed);
        // Form 0 splits accents off, the reverse of NrmDefault.
        QCOMPARE(Fncts::NrmStgEnc(Composed, 0), Decomposed);
        // Form 3 also replaces compatibility characters: the single ligature becomes the two
        // letters f and i.
        QCOMPARE(Fncts::NrmStgEnc(QStringLiteral("\ufb01"), 3), QStringLiteral("fi"));
        // 77 is not a known form, and the text comes back unchanged.
        QCOMPARE(Fncts::NrmStgEnc(Decomposed, 77), Decomposed);
        QCOMPARE(Fncts::NrmStgEnc(QString(), Fncts::NrmDefault), QString());
    }

    void rootVolumeHasAName()
    {
        // "/" has no file name of its own, so a fixed name stands for it. On the way back its case
        // does not matter and the last colon may be absent.
        QCOMPARE(Fncts::AbsPath_f(QFileInfo("/"), true), QStringLiteral("Root:"));
        QCOMPARE(Fncts::AbsPath_f(QFileInfo("/"), false), QStringLiteral("Root"));
        for (const QString path : {"Root", "Root:", "root:"})
            QCOMPARE(Fncts::GetFitemAbsPath(path, true).absoluteFilePath(), QStringLiteral("/"));
    }

    // A name that starts with ":" is a file of the current folder, as any
    // name that does not start with "/", never one of Qt's resources (which
    // Qt finds in more such names from one version to the next); its ":"
    // becomes "/" in the colon path. No item gives none.
    void colonPathOfANameThatStartsWithAColon_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("withColon");    // after the current folder's colon path
        QTest::addColumn<QString>("withoutColon"); // the same
        // The separator ":" is followed by the name ":" written as "/", and then by the closing
        // colon of a folder when that is asked for.
        QTest::newRow("a folder named with a colon alone") << ":" << ":/:" << ":/";
        QTest::newRow("a file named with a colon first") << ":b" << ":/b" << ":/b";
        // Here the slash is a real separator: folder ":" becomes "/", then come ":" and the file
        // b.
        QTest::newRow("a file in the folder named with a colon") << ":/b" << ":/:b" << ":/:b";
        // Each colon of the name is replaced, so ::b: becomes //b/ after the separator.
        QTest::newRow("no such file, fuzz ::b:") << "::b:" << "://b/" << "://b/";
    }

    void colonPathOfANameThatStartsWithAColon()
    {
        QFETCH(QString, path);
        QFETCH(QString, withColon);
        QFETCH(QString, withoutColon);
        QCOMPARE(Fncts::AbsPath_f(QFileInfo(), true), QString());
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(at("colons")));
        // Taken without the closing colon, so that the expected endings, which begin with their
        // own separator, can be appended.
        const QString folder = Fncts::AbsPath_f(QFileInfo(at("colons")), false);
        const QString colonPath = Fncts::AbsPath_f(QFileInfo(path), true);
        const QString plain = Fncts::AbsPath_f(QFileInfo(path), false);
        const QString found = Fncts::GetFitemAbsPath(colonPath, false).absoluteFilePath();
        // The current folder is put back before any comparison, since a failing one would leave
        // the function early.
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(colonPath, folder + withColon);
        QCOMPARE(plain, folder + withoutColon);
        QCOMPARE(found, at("colons/" + path));
    }

    void colonPathOfARelativePathOnceTheCurrentFolderIsGone()
    {
        const QString before = QDir::currentPath();
        {
            // The inner block ends this object's life, which deletes the folder while it is still
            // the current one.
            QTemporaryDir gone;
            QVERIFY(QDir::setCurrent(gone.path()));
        }
        QVERIFY(QDir::currentPath().isEmpty());
        // With no current folder the relative path cannot be made absolute, so the names are
        // collected upwards as x, rel and ".".
        const QString colonPath = Fncts::AbsPath_f(QFileInfo(QStringLiteral("rel/x")), true);
        QVERIFY(QDir::setCurrent(before));
        // The walk stops at ".", the parent that is its own parent.
        QCOMPARE(colonPath, QStringLiteral(".:rel:x"));
    }

    void colonPathStartsFromTheItemsVolume()
    {
        // Whatever mount the temporary folder lies on, the path names that
        // mount first and then the folders below it.
        const QStorageInfo storage(mTemp.path());
        const QString mountPoint = QDir::cleanPath(storage.rootPath());
        const QString volume = mountPoint == "/" ? QStringLiteral("Root") : QFileInfo(mountPoint).fileName();
        // Drops the mount point and the slash after it. For /tmp/x this leaves tmp/x when the
        // mount is /, and x when it is /tmp, giving Root:tmp:x or tmp:x as the start of the
        // expected path.
        QString below = QDir::cleanPath(mTemp.path()).mid(mountPoint == "/" ? 1 : mountPoint.size() + 1);
        const QString expected = volume + ':' + below.replace('/', ':') + ":a:x/y";
        QCOMPARE(Fncts::AbsPath_f(QFileInfo(at("a/x:y")), true), expected);
    }

    void colonPathForms()
    {
        const QString base = Fncts::AbsPath_f(QFileInfo(mTemp.path()), false);
        // The flag adds a closing colon to folders; the file below gets none although the flag is
        // true.
        QCOMPARE(Fncts::AbsPath_f(QFileInfo(mTemp.path()), true), base + ':');
        QCOMPARE(Fncts::AbsPath_f(QFileInfo(at("a/b.txt")), true), base + ":a:b.txt");
        QCOMPARE(Fncts::AbsPath_f(QFileInfo(at("a/dir.d")), true), base + ":a:dir.d:");
        QCOMPARE(Fncts::AbsPath_f(QFileInfo(at("a/dir.d")), false), base + ":a:dir.d");
        QCOMPARE(Fncts::AbsPath_f(QFileInfo(at("a/x:y folder/" + Decomposed)), true),
                 base + ":a:x/y folder:" + Composed + ':');
    }

    void colonPathRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("file") << "a/b.txt";
        QTest::newRow("colon in a name") << "a/x:y";
        QTest::newRow("folder") << "a/dir.d";
        QTest::newRow("non-ASCII name") << "a/\u65e5\u672c\u8a9e.kolvenda";
        // The colon path has its names composed, yet the result must carry the spelling found on
        // disk, so the search has to match names across both spellings.
        QTest::newRow("decomposed names on disk") << "a/x:y folder/" + Decomposed + "/r\u00e9sum\u00e9.kolvenda";
        QTest::newRow("hidden file") << "a/.profile";
        QTest::newRow("link, not followed") << "a/link.txt";
    }

    void colonPathRoundTrip()
    {
        QFETCH(QString, name);
        // A folder must be found with and without its closing colon.
        for (bool folderColon : {true, false}) {
            const QString colonPath = Fncts::AbsPath_f(QFileInfo(at(name)), folderColon);
            QCOMPARE(Fncts::GetFitemAbsPath(colonPath, false).absoluteFilePath(), at(name));
        }
    }

    void colonPathFollowsALinkInTheLastPlaceOnly()
    {
        const QString colonPath = Fncts::AbsPath_f(QFileInfo(at("a/link.txt")), true);
        // With true a link in the last place is replaced by its target; the second half of the
        // test passes false and gets the link itself.
        QCOMPARE(Fncts::GetFitemAbsPath(colonPath, true).canonicalFilePath(),
                 QFileInfo(at("a/b.txt")).canonicalFilePath());
        const QString throughLink = Fncts::AbsPath_f(QFileInfo(mTemp.path()), false) + ":a:link.d";
        QCOMPARE(Fncts::GetFitemAbsPath(throughLink, false).absoluteFilePath(), at("a/link.d"));
    }

    void colonPathThatFindsNothing_data()
    {
        QTest::addColumn<QString>("tail"); // after the temporary folder's path
        QTest::addColumn<QString>("expected"); // "" for none
        // A missing last name still gives an item, as a file about to be created would need; a
        // missing folder on the way gives none.
        QTest::newRow("missing file, its folder exists") << ":a:missing.txt" << "a/missing.txt";
        QTest::newRow("missing folder") << ":nowhere:b.txt" << "";
        // The two colons enclose an empty name, which matches no folder.
        QTest::newRow("empty folder name") << "::b.txt" << "";
        // One closing colon would mark a folder; the second leaves an empty last name.
        QTest::newRow("empty last name") << ":a::" << "";
    }

    void colonPathThatFindsNothing()
    {
        QFETCH(QString, tail);
        QFETCH(QString, expected);
        const QFileInfo item = Fncts::GetFitemAbsPath(Fncts::AbsPath_f(QFileInfo(mTemp.path()), false) + tail, true);
        if (expected.isEmpty()) {
            QVERIFY(Fncts::IsNone_f(item));
        } else {
            QCOMPARE(item.absoluteFilePath(), at(expected));
            QVERIFY(!item.exists());
        }
    }

    void colonPathWithoutAVolume()
    {
        // The first three have no volume name before the first colon, and the last names a volume
        // that is not expected to be mounted. The path is printed on failure because a loop has no
        // row name to show.
        for (const QString path : {"", ":", ":tmp:b.txt", "NoSuchVolume-8d1f:a:b.txt"})
            QVERIFY2(Fncts::IsNone_f(Fncts::GetFitemAbsPath(path, true)), qPrintable(path));
    }

    void applicationFolderHoldsTheProgram()
    {
        const QFileInfo folder = Fncts::RetDossCetApp();
        QVERIFY(Fncts::IsDoss_f(folder));
        QVERIFY(QFileInfo::exists(QDir(folder.absoluteFilePath()).filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName())));
    }

    void deleteATreeSparesWhatItsLinksLeadTo()
    {
        QTemporaryDir temp;
        const auto in = [&](const QString &p) { return temp.filePath(p); };
        makeFile(in("outside/kept.txt"));
        makeFile(in("tree/f1"));
        // A hidden file has to be listed and deleted as well, or its folder would not be empty and
        // could not be removed.
        makeFile(in("tree/.hidden"));
        makeFile(in("tree/sub/g"));
        makeFile(in("tree/sub/deeper/h"));
        // Must be removed as a link. Entering it would delete outside/kept.txt, which is checked
        // at the end.
        makeLink(in("outside"), in("tree/link to folder"));
        makeLink(in("outside/kept.txt"), in("tree/sub/link to file"));
        // A dangling link reports that it does not exist, but it still takes up a place in the
        // folder and has to go before the folder can.
        makeLink(in("gone"), in("tree/sub/dangling"));

        // The result is true for failure, so false here means that the whole tree was deleted.
        QCOMPARE(Fncts::RemoveFileOrFolder(QFileInfo(in("tree")), false), false);
        QVERIFY(!there(in("tree")));
        QVERIFY(QFile::exists(in("outside/kept.txt")));
    }

    void deleteALinkToAFolderLeavesTheFolderWhole()
    {
        QTemporaryDir temp;
        makeFile(temp.filePath("target/inside.txt"));
        makeLink(temp.filePath("target"), temp.filePath("link"));
        // The link is now the item passed in, not one met on the way down, and the same rule
        // holds: the link goes and its target stays.
        QCOMPARE(Fncts::RemoveFileOrFolder(QFileInfo(temp.filePath("link")), false), false);
        QVERIFY(!there(temp.filePath("link")));
        QVERIFY(QFile::exists(temp.filePath("target/inside.txt")));
    }

    void deleteAFile()
    {
        QTemporaryDir temp;
        makeFile(temp.filePath("f.kolvenda"));
        QCOMPARE(Fncts::RemoveFileOrFolder(QFileInfo(temp.filePath("f.kolvenda")), false), false);
        QVERIFY(!there(temp.filePath("f.kolvenda")));
    }

    void refusedDeleteStopsLaterDeletesOnlyWithTheFlag()
    {
        // Nobody may delete a file of /proc, not even root.
        const QFileInfo undeletable(QStringLiteral("/proc/version"));
        QVERIFY(undeletable.exists());
        QTemporaryDir temp;
        makeFile(temp.filePath("f"));
        const QFileInfo file(temp.filePath("f"));

        // Without the flag the failure is reported by the result alone; with it, ArretUrg is set
        // as well.
        QCOMPARE(Fncts::RemoveFileOrFolder(undeletable, false), true);
        QVERIFY(!Fncts::ArretUrg);
        QCOMPARE(Fncts::RemoveFileOrFolder(undeletable, true), true);
        QVERIFY(Fncts::ArretUrg);
        // This file could be deleted, but ArretUrg is still set from the failure above, and a call
        // with the flag then refuses to act. The same call without the flag ignores ArretUrg and
        // deletes it.
        QCOMPARE(Fncts::RemoveFileOrFolder(file, true), true);
        QVERIFY(QFile::exists(file.filePath()));
        QCOMPARE(Fncts::RemoveFileOrFolder(file, false), false);
        QVERIFY(!QFile::exists(file.filePath()));
        // ArretUrg is global and outlives the test; left set, it would stop later deletes made
        // with the flag.
        Fncts::ArretUrg = false;
    }
};

KOLVENDA_TEST_MAIN(TestFileItems)
#include "tst_fileitems.moc"
