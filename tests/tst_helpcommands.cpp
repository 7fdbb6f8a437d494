// The commands that lead away from the board: the help box and its three
// answers, the About window, the preferences dialog or (Shift and Alt held)
// the data folder, and the check for updates asked by the player. Each
// through its menu item and its shortcut, idle and busy. Pages and folders
// are caught by URL handlers, so nothing leaves the test.
#include "BuildStamp.h"
#include "GameBoard.h"
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "TestMain.h"
#include "UrlRecorder.h"
#include "about/VersionRequest.h"
#include "about/WinInfos.h"
#include "dialogs/WinControle.h"
#include "dialogs/WinPrefs.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "shell/menus/Menubar1.h"
#include "support/Globals.h"

#include <QAction>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QUrl FaqPage(QStringLiteral(KOLVENDA_WEB_HOST "/Ombrik/PgAide/Kolvenda_FAQ.html"));

QString expectedHelpText()
{
    return QStringLiteral("L'aide n'est pas disponible pour Kolvenda.\nVeuillez lire \u201C\u00C0 propos de "
                          "Kolvenda\u201D.\n \nCette version a \u00E9t\u00E9 compil\u00E9e pour Linux ")
        + QSysInfo::buildCpuArchitecture()
        + (QSysInfo::WordSize == 64 ? QStringLiteral(" 64-bit") : QStringLiteral(" 32-bit"))
        + QStringLiteral(" avec Qt" QT_VERSION_STR " le ") + QString::fromUtf8(KOLVENDA_BUILD_STAMP)
        + QStringLiteral(".");
}

// Closes the About window as the player does.
void closeAbout(QWidget *window)
{
    auto *about = qobject_cast<WinInfos *>(window);
    QVERIFY(about);
    about->BoutonOk()->click();
}

void cancelPrefs(QWidget *window)
{
    auto *prefs = qobject_cast<WinPrefs *>(window);
    QVERIFY(prefs);
    prefs->findChild<QPushButton *>(QStringLiteral("PushButtAnnuler"))->click();
}

} // namespace

class TestHelpCommands : public QObject
{
    Q_OBJECT
    UrlRecorder mUrls;
    decltype(Seams::versionFileSource) mProductionSource;

    // Chooses a command as the player does: from its menu, by its shortcut
    // in the main window, or by its shortcut in the floating control window.
    static void choose(const QString &item, const QString &how)
    {
        QAction *action = Menus::item(item);
        QVERIFY(action);
        if (how == QLatin1String("menu")) {
            action->trigger();
            return;
        }
        QWidget *window = &winMain();
        if (how == QLatin1String("control window")) {
            window = &winControle();
            window->show();
        }
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        const QKeyCombination key = action->shortcut()[0];
        QTest::keyClick(window, key.key(), key.keyboardModifiers());
    }

private slots:
    void initTestCase()
    {
        app().bindMenuHandlers();
        WinMain &w = prepareWinMain(4, 6, NivDebutant, false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Fncts::AinitProg = true;
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        mProductionSource = Seams::versionFileSource;
    }

    void init()
    {
        mUrls.opened.clear();
        Fncts::DrapMenu = true;
        Fncts::AlertVerAjour = true;
    }

    void cleanup()
    {
        Seams::versionFileSource = mProductionSource;
        winControle().close();
        app().WinCtrlOpen = false;
        Fncts::DrapMenu = true;
    }

    // The help box by code point, then each of its answers.
    void helpBox_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QList<QUrl>>("opened");

        const QStringList box{QStringLiteral("QMessageBox")};
        const QStringList thenAbout{QStringLiteral("QMessageBox"), QStringLiteral("WinInfos")};
        for (const QString how : {"menu", "shortcut", "control window"}) {
            QTest::addRow("%s, Lire \u00C0 propos", qPrintable(how))
                << how << QStringLiteral("Lire \u00C0 propos") << thenAbout << QList<QUrl>();
            QTest::addRow("%s, FAQ", qPrintable(how)) << how << "FAQ" << box << QList<QUrl>{FaqPage};
            QTest::addRow("%s, Fermer", qPrintable(how)) << how << "Fermer" << box << QList<QUrl>();
        }
    }

    void helpBox()
    {
        QFETCH(QString, how);
        QFETCH(QString, answer);
        QFETCH(QStringList, dialogs);
        QFETCH(QList<QUrl>, opened);

        SeamRecorder seams;
        bool lockInBox = true;
        bool lockInAbout = false;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *box) {
            lockInBox = Fncts::DrapMenu;
            for (QAbstractButton *button : qobject_cast<QMessageBox *>(box)->buttons())
                if (button->text() == answer)
                    button->click();
        });
        if (dialogs.size() > 1)
            answerer.act([&](QWidget *about) {
                lockInAbout = Fncts::DrapMenu;
                closeAbout(about);
            });
        choose(QStringLiteral("AideAide"), how);
        QVERIFY(answerer.waitDone());
        // Once the last dialog is closed, nothing else comes.
        QTest::qWait(50);
        QVERIFY(!QApplication::activeModalWidget());

        QStringList classes;
        for (const ModalSeen &seen : std::as_const(answerer.seen))
            classes << seen.className;
        QCOMPARE(classes, dialogs);
        const ModalSeen &box = answerer.seen.first();
        QCOMPARE(box.text, expectedHelpText());
        QVERIFY(box.informativeText.isEmpty());
        QCOMPARE(box.icon, int(QMessageBox::Information));
        QCOMPARE(QSet<QString>(box.buttons.begin(), box.buttons.end()),
                 (QSet<QString>{QStringLiteral("Lire \u00C0 propos"), QStringLiteral("Fermer"), QStringLiteral("FAQ")}));
        if (dialogs.size() > 1)
            QCOMPARE(answerer.seen.last().title, QStringLiteral("\u00C0 propos de Kolvenda"));
        QVERIFY(!lockInBox);
        QVERIFY(!lockInAbout);
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(mUrls.opened, opened);
        QCOMPARE(seams.beeps, 0);
    }

    // The build stamp of the help text keeps its two no-break spaces.
    void helpTextBuildStamp()
    {
        const QString stamp = expectedHelpText().section(QStringLiteral(" le "), -1);
        QCOMPARE(stamp.count(QChar(0x00A0)), 2);
        QVERIFY(!stamp.contains(QLatin1Char(' ')));
        QVERIFY(stamp.endsWith(QStringLiteral("UTC.")));
    }

    void about()
    {
        bool lockInside = true;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *about) {
            lockInside = Fncts::DrapMenu;
            closeAbout(about);
        });
        choose(QStringLiteral("AppleApropos"), QStringLiteral("menu"));
        QVERIFY(answerer.waitDone());
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.first().className, QStringLiteral("WinInfos"));
        QVERIFY(!lockInside);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(mUrls.opened.isEmpty());
    }

    // The preferences dialog opens unless Shift and Alt are both held.
    void preferencesDialog_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("menu") << "menu" << 0;
        QTest::newRow("shortcut") << "shortcut" << 0;
        QTest::newRow("shortcut in the control window") << "control window" << 0;
        QTest::newRow("Shift alone") << "menu" << int(Qt::ShiftModifier);
        QTest::newRow("Alt alone") << "menu" << int(Qt::AltModifier);
        QTest::newRow("Ctrl, Alt") << "menu" << int(Qt::ControlModifier | Qt::AltModifier);
    }

    void preferencesDialog()
    {
        QFETCH(QString, how);
        QFETCH(int, modifiers);
        SeamRecorder seams;
        seams.modifiers = Qt::KeyboardModifiers(modifiers);
        bool lockInside = true;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *prefs) {
            lockInside = Fncts::DrapMenu;
            cancelPrefs(prefs);
        });
        choose(QStringLiteral("ApplePrefs"), how);
        QVERIFY(answerer.waitDone());
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.first().className, QStringLiteral("WinPrefs"));
        QVERIFY(!lockInside);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(mUrls.opened.isEmpty());
        QCOMPARE(seams.beeps, 0);
    }

    // Shift and Alt: the data folder in the file manager, or one beep when
    // there is none to show; never the dialog.
    void dataFolder_data()
    {
        QTest::addColumn<QString>("folder"); // "there", "deleted", "dead link", "unset"
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        const int shiftAlt = Qt::ShiftModifier | Qt::AltModifier;
        QTest::newRow("there") << "there" << shiftAlt << true;
        QTest::newRow("there, Ctrl as well") << "there" << int(shiftAlt | Qt::ControlModifier) << true;
        QTest::newRow("link to it") << "link" << shiftAlt << true;
        QTest::newRow("deleted") << "deleted" << shiftAlt << false;
        QTest::newRow("link to a deleted folder") << "dead link" << shiftAlt << false;
        QTest::newRow("never set") << "unset" << shiftAlt << false;
    }

    void dataFolder()
    {
        QFETCH(QString, folder);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString data = home.filePath(QStringLiteral("org.kolvenda.Kolvenda Datas"));
        const QString link = home.filePath(QStringLiteral("link"));
        QVERIFY(QDir().mkdir(data));
        QVERIFY(QFile::link(data, link));
        if (folder == QLatin1String("deleted") || folder == QLatin1String("dead link"))
            QVERIFY(QDir(data).removeRecursively());
        const QFileInfo kept = Fncts::DossierPref;
        Fncts::DossierPref = folder == QLatin1String("unset")
            ? QFileInfo()
            : QFileInfo(folder.contains(QLatin1String("link")) ? link : data);

        SeamRecorder seams;
        seams.modifiers = Qt::KeyboardModifiers(modifiers);
        ModalAnswerer answerer(1000);
        answerer.act(cancelPrefs);
        choose(QStringLiteral("ApplePrefs"), QStringLiteral("menu"));
        QVERIFY(!answerer.waitDone());
        Fncts::DossierPref = kept;

        QVERIFY(answerer.seen.isEmpty());
        QCOMPARE(mUrls.opened,
                 opens ? QList<QUrl>{QUrl::fromLocalFile(folder == QLatin1String("link") ? link : data)}
                       : QList<QUrl>());
        QCOMPARE(seams.beeps, opens ? 0 : 1);
        QVERIFY(Fncts::DrapMenu);
    }

    // The check the player asks for returns at once and reports even a
    // failure, once the answer is in.
    void updateCheck()
    {
        const QString address = QStringLiteral("https://127.0.0.1:%1/Kolvenda_V.txt").arg(closedPort());
        Seams::versionFileSource = [address] { return VersionFileSource{QUrl(address), 10000}; };
        SeamRecorder seams;
        ModalAnswerer answerer(20000);
        answerer.act([](QWidget *box) { qobject_cast<QMessageBox *>(box)->buttons().first()->click(); });
        choose(QStringLiteral("AppleVMaJ"), QStringLiteral("menu"));
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(winMain().updateCheck().URLCnctVerMaJ().pending());
        QVERIFY(answerer.waitDone());
        QCOMPARE(answerer.seen.first().text,
                 QStringLiteral("Impossible de v\u00E9rifier les mises \u00E0 jour pour le moment, veuillez "
                                "v\u00E9rifier votre connexion internet ou r\u00E9essayer plus tard."));
        QVERIFY(Fncts::AlertVerAjour);
        QVERIFY(mUrls.opened.isEmpty());
    }

    // While the program is busy (pegs appearing, the cover moving) none of
    // the four commands does anything, whether chosen by its shortcut or its
    // handler called, and each reports the command handled.
    void busy_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("help") << "AideAide";
        QTest::newRow("about") << "AppleApropos";
        QTest::newRow("preferences") << "ApplePrefs";
        QTest::newRow("preferences, Shift and Alt") << "ApplePrefs+";
        QTest::newRow("update check") << "AppleVMaJ";
    }

    void busy()
    {
        QFETCH(QString, item);
        SeamRecorder seams;
        if (item.endsWith(QLatin1Char('+'))) {
            item.chop(1);
            seams.modifiers = Qt::ShiftModifier | Qt::AltModifier;
        }
        const QString address = QStringLiteral("https://127.0.0.1:%1/Kolvenda_V.txt").arg(closedPort());
        Seams::versionFileSource = [address] { return VersionFileSource{QUrl(address), 10000}; };
        using Handler = bool (App::*)();
        const QHash<QString, Handler> handlers{{QStringLiteral("AideAide"), &App::_AideAide_Action},
                                               {QStringLiteral("AppleApropos"), &App::_AppleApropos_Action},
                                               {QStringLiteral("ApplePrefs"), &App::_ApplePrefs_Action},
                                               {QStringLiteral("AppleVMaJ"), &App::_AppleVMaJ_Action}};

        ModalAnswerer answerer(1000);
        answerer.reject();
        Fncts::DrapMenu = false;
        QVERIFY((app().*handlers.value(item))());
        QAction *action = Menus::item(item);
        action->trigger();
        if (!action->shortcut().isEmpty()) {
            WinMain &w = winMain();
            w.activateWindow();
            QTRY_VERIFY(w.isActiveWindow());
            const QKeyCombination key = action->shortcut()[0];
            QTest::keyClick(&w, key.key(), key.keyboardModifiers());
        }
        QVERIFY(!answerer.waitDone());
        QVERIFY(answerer.seen.isEmpty());
        QVERIFY(!winMain().updateCheck().URLCnctVerMaJ().pending());
        QVERIFY(mUrls.opened.isEmpty());
        QCOMPARE(seams.beeps, 0);
        QVERIFY(!Fncts::DrapMenu);
    }
};

KOLVENDA_TEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
