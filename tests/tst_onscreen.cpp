// Every window of the program as the screen shows it, on a real X server
// (screen/with-xvfb.sh starts a private one, with no window manager): what
// the root window holds in a window's rectangle, read as a screenshot of
// the whole screen reads it, is the window's own rendering. Each window is
// compared as it comes up, the topmost one; the screen is read until it
// settles (a file dialog lists its folder after it shows), within a
// generous deadline. The offscreen platform of the other tests draws
// nothing on any screen.
#include "BoardPlay.h"
#include "MenuChoice.h"
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "TestMain.h"
#include "UrlRecorder.h"
#include "about/VersionRequest.h"
#include "about/WinInfos.h"
#include "dialogs/WinControle.h"
#include "dialogs/WinNouvPart.h"
#include "dialogs/WinPrefs.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"

#include <QColorDialog>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const int X = PosHorsJeu;

// Long enough for a window to reach the screen on a loaded machine.
constexpr int SettleMs = 20000;

QImage opaque(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// What the screen shows in the window's rectangle.
QImage screenUnder(const QWidget &window)
{
    const QRect place = window.geometry();
    return opaque(window.screen()->grabWindow(0, place.x(), place.y(), place.width(), place.height()).toImage());
}

QString describeDifference(const QImage &screen, const QImage &own)
{
    if (screen.size() != own.size())
        return QStringLiteral("the screen gives %1×%2 pixels for its %3×%4")
            .arg(screen.width()).arg(screen.height()).arg(own.width()).arg(own.height());
    qsizetype differing = 0;
    const QRgb first = screen.pixel(0, 0);
    bool uniform = true;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb shown = screen.pixel(x, y);
            differing += (shown & RGB_MASK) != (own.pixel(x, y) & RGB_MASK);
            uniform = uniform && shown == first;
        }
    }
    QString text = QStringLiteral("%1 of its %2 pixels differ on the screen").arg(differing).arg(screen.width() * screen.height());
    if (uniform)
        text += QStringLiteral(", which shows it uniformly %1").arg(QColor(first).name());
    return text;
}

// Empty once the screen shows the window as the window draws itself; else
// how the two differ at the deadline, both pictures saved beside the test.
QString shownAsDrawn(QWidget *window, const QString &name)
{
    if (!window || !window->isVisible())
        return name + QStringLiteral(": not shown");
    QElapsedTimer clock;
    clock.start();
    QImage screen;
    QImage own;
    for (;;) {
        own = opaque(window->grab().toImage());
        screen = screenUnder(*window);
        if (screen == own)
            return QString();
        if (clock.elapsed() > SettleMs)
            break;
        QTest::qWait(50);
    }
    const QString file = QDir::current().filePath(QStringLiteral("onscreen-") + name);
    screen.save(file + QStringLiteral("-screen.png"));
    own.save(file + QStringLiteral("-own.png"));
    return QStringLiteral("%1: %2 (%3-screen.png, %3-own.png)").arg(name, describeDifference(screen, own), file);
}

void clickButton(QWidget *dialog, const QString &text)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->text().remove(QLatin1Char('&')) == text) {
            button->click();
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no button \"%1\"").arg(text)), __FILE__, __LINE__);
}

} // namespace

class TestOnScreen : public QObject
{
    Q_OBJECT
    UrlRecorder mUrls;
    QStringList mFaults;
    QTemporaryDir mHome;

    // Compares the dialog as it comes up, then closes it with `close`.
    std::function<void(QWidget *)> checked(const QString &name, std::function<void(QWidget *)> close)
    {
        return [this, name, close](QWidget *dialog) {
            const QString fault = shownAsDrawn(dialog, name);
            if (!fault.isEmpty())
                mFaults << fault;
            close(dialog);
        };
    }

    std::function<void(QWidget *)> checkedThenPressed(const QString &name, const QString &button)
    {
        return checked(name, [button](QWidget *dialog) { clickButton(dialog, button); });
    }

    void check(QWidget *window, const QString &name)
    {
        const QString fault = shownAsDrawn(window, name);
        if (!fault.isEmpty())
            mFaults << fault;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the screen is read on the X11 platform: run through screen/with-xvfb.sh, as CTest does");
        QVERIFY(mHome.isValid());
        // The file dialogs start in the Documents folder of this home.
        qputenv("HOME", QFile::encodeName(mHome.path()));
        QVERIFY(QDir(mHome.path()).mkpath(QStringLiteral("Documents")));
        useSilentSounds();
        // The pointer is out of the way of every window.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
        showProgram();
    }

    void init() { mFaults.clear(); }

    void cleanup()
    {
        QVERIFY2(mFaults.isEmpty(), qPrintable(mFaults.join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::activeModalWidget());
        settleProgram();
    }

    void mainWindow()
    {
        BoardPlay play({X, 4, 5, -1, -1, X});
        check(&play.w, QStringLiteral("main-window"));
    }

    void aboutWindow()
    {
        SeamRecorder seams;
        ModalAnswerer answerer(2 * SettleMs);
        answerer.act(checked(QStringLiteral("about"), [](QWidget *about) {
            qobject_cast<WinInfos *>(about)->BoutonOk()->click();
        }));
        choose(AppleApropos(), Via::Menu);
        QVERIFY(answerer.waitDone());
    }

    void helpBox()
    {
        SeamRecorder seams;
        ModalAnswerer answerer(2 * SettleMs);
        answerer.act(checkedThenPressed(QStringLiteral("help-box"), QStringLiteral("Fermer")));
        choose(AideAide(), Via::Menu);
        QVERIFY(answerer.waitDone());
        QCOMPARE(answerer.seen.first().className, QStringLiteral("QMessageBox"));
    }

    // A game under way: the save prompt (a message box), then the dialog,
    // which lies wholly over the main window.
    void newGameAndSavePrompt()
    {
        BoardPlay play({X, 4, 5, -1, -1, X});
        play.playRows({{X, 5, 4, 3, 2, X}, {X, 4, 5, -1, -1, X}});
        ModalAnswerer answerer(3 * SettleMs);
        answerer.act(checkedThenPressed(QStringLiteral("save-prompt"), QStringLiteral("Ne pas enregistrer")));
        answerer.act(checked(QStringLiteral("new-game"), [](QWidget *dialog) {
            qobject_cast<WinNouvPart *>(dialog)->BoutonNon()->click();
        }));
        choose(FichierNouvellePartie(), Via::Shortcut);
        QVERIFY(answerer.waitDone());
        QCOMPARE(answerer.seen.last().className, QStringLiteral("WinNouvPart"));
    }

    // The preferences, then the colour picker opened from them.
    void preferencesAndColourPicker()
    {
        SeamRecorder seams;
        ModalAnswerer answerer(3 * SettleMs);
        answerer.act(checked(QStringLiteral("preferences"), [](QWidget *window) {
            auto *prefs = qobject_cast<WinPrefs *>(window);
            QTimer::singleShot(0, prefs, [prefs] {
                prefs->PushButtSelColFdFctrl()->click();
                prefs->PushButtAnnuler()->click();
            });
        }));
        answerer.actOn(QStringLiteral("QColorDialog"),
                       checked(QStringLiteral("colour-picker"), [](QWidget *picker) {
                           qobject_cast<QColorDialog *>(picker)->reject();
                       }));
        choose(ApplePrefs(), Via::Menu);
        QVERIFY(answerer.waitDone());
    }

    void controlWindow()
    {
        BoardPlay play({X, 4, 5, -1, -1, X});
        choose(OptionsControle(), Via::Menu);
        check(openWinControle(), QStringLiteral("control-window"));
        choose(OptionsControle(), Via::Menu);
        QVERIFY(!openWinControle());
    }

    void saveAndOpenDialogs()
    {
        SeamRecorder seams;
        ModalAnswerer answerer(3 * SettleMs);
        const auto cancel = [](QWidget *dialog) { qobject_cast<QFileDialog *>(dialog)->reject(); };
        answerer.act(checked(QStringLiteral("save-dialog"), cancel));
        answerer.act(checked(QStringLiteral("open-dialog"), cancel));
        choose(FichierEnregistrerPartie(), Via::Menu);
        choose(FichierOuvrirPartie(), Via::Menu);
        QVERIFY(answerer.waitDone());
        QCOMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen.first().className, QStringLiteral("QFileDialog"));
        QCOMPARE(answerer.seen.last().className, QStringLiteral("QFileDialog"));
    }

    // The answer of an update check that could not reach the server.
    void updateAnswer()
    {
        const auto production = qScopeGuard([kept = Seams::versionFileSource] { Seams::versionFileSource = kept; });
        const QString address = QStringLiteral("https://127.0.0.1:%1/Kolvenda_V.txt").arg(closedPort());
        Seams::versionFileSource = [address] { return VersionFileSource{QUrl(address), 10000}; };
        SeamRecorder seams;
        ModalAnswerer answerer(3 * SettleMs);
        answerer.act(checked(QStringLiteral("update-answer"), [](QWidget *box) {
            qobject_cast<QMessageBox *>(box)->buttons().first()->click();
        }));
        choose(AppleVMaJ(), Via::Menu);
        QVERIFY(answerer.waitDone());
        QCOMPARE(answerer.seen.first().className, QStringLiteral("QMessageBox"));
    }
};

KOLVENDA_TEST_MAIN(TestOnScreen)
#include "tst_onscreen.moc"
