#include "FakeDialogHost.h"
#include "GameBoard.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "dialogs/Canvas.h"
#include "dialogs/Placement.h"
#include "dialogs/WinControle.h"
#include "shell/WinMain.h"
#include "support/Controls.h"
#include "support/LockedLabel.h"

#include <QPainter>

namespace {

using Memory = QList<int>; // DecalageL, DecalageT, MemWMw, MemWMh

Memory memoryOf(const Placement::ControlMemory &m)
{
    return {m.DecalageL, m.DecalageT, m.MemWMw, m.MemWMh};
}

// A control window opened over a host, the settings it reads set first.
struct Opened
{
    explicit Opened(FakeDialogHost &host, qint8 scale = 1, bool over = false)
    {
        appSettings().EcrFdpi = scale;
        appSettings().CoulFondFctrl = QColor(0x33, 0x66, 0x99);
        appSettings().WinCtrlOpen = true;
        host.state.Perdu = over;
        window = &winControle(host);
    }
    ~Opened()
    {
        if (window) {
            Fncts::DrapMenu = true;
            window->close();
        }
        appSettings().WinCtrlOpen = false;
    }
    QPointer<WinControle> window;
};

// The colour of a grab at a point of the canvas.
QColor at(const QPixmap &grab, int x, int y)
{
    const qreal s = grab.devicePixelRatio();
    return grab.toImage().pixelColor(int(x * s), int(y * s));
}

// The default place beside a main window on this display.
QPoint defaultPlace(const QRect &mainWindow)
{
    Placement::ControlMemory memory;
    return *Placement::controlWindow(memory, false, true, mainWindow, QRect(0, 0, 212, 78),
                                     Placement::firstDisplay());
}

} // namespace

class TestControlWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useSilentSounds(); }
    void init()
    {
        Fncts::DrapMenu = true;
        Fncts::AinitProg = false;
        appSettings().DrapOkQuit = false;
    }

    // The placement rule, on a display of 1440 × 900 points unless a row
    // says otherwise, for a main window of 266 × 456 (unless it changed
    // size) and a control window of 212 × 78.
    void placementRule_data()
    {
        QTest::addColumn<QSize>("display");
        QTest::addColumn<Memory>("before");
        QTest::addColumn<QString>("call"); // follow, default or dropped
        QTest::addColumn<QRect>("mainWindow");
        QTest::addColumn<QPoint>("control"); // where the control window stands
        QTest::addColumn<QPoint>("movedTo"); // (-1, -1): stays
        QTest::addColumn<Memory>("after");
        const Memory none{0, 0, 0, 0};
        const Memory beside{286, 60, 266, 456};
        const QPoint stays(-1, -1);
        const QSize wide(1440, 900);
        const QSize small(1024, 768);
        QTest::newRow("default, on the right") << wide << none << "default" << QRect(100, 200, 266, 456) << QPoint(5, 5)
                                               << QPoint(386, 260) << beside;
        QTest::newRow("default, no room on the right")
            << wide << none << "default" << QRect(1150, 200, 266, 456) << QPoint(5, 5) << QPoint(918, 260)
            << Memory{-232, 60, 266, 456};
        QTest::newRow("default, just room on the right")
            << wide << none << "default" << QRect(922, 200, 266, 456) << QPoint(5, 5) << QPoint(1208, 260) << beside;
        QTest::newRow("default, no room either side")
            << wide << none << "default" << QRect(100, 200, 1200, 456) << QPoint(5, 5) << QPoint(0, 260)
            << Memory{-100, 60, 1200, 456};
        QTest::newRow("default, main top 7") << wide << none << "default" << QRect(100, 7, 266, 456) << QPoint(5, 5)
                                             << QPoint(386, 60) << Memory{286, 53, 266, 456};
        QTest::newRow("default, main top 8") << wide << none << "default" << QRect(100, 8, 266, 456) << QPoint(5, 5)
                                             << QPoint(386, 68) << Memory{286, 60, 266, 456};
        QTest::newRow("dropped within bounds") << wide << beside << "dropped" << QRect(100, 200, 266, 456)
                                               << QPoint(600, 300) << stays << Memory{500, 100, 266, 456};
        QTest::newRow("dropped at top 68") << wide << beside << "dropped" << QRect(100, 200, 266, 456) << QPoint(600, 68)
                                           << stays << Memory{500, -132, 266, 456};
        QTest::newRow("dropped at top 67") << wide << beside << "dropped" << QRect(100, 200, 266, 456) << QPoint(600, 67)
                                           << QPoint(600, 60) << Memory{500, -140, 266, 456};
        QTest::newRow("dropped past the right edge")
            << wide << beside << "dropped" << QRect(100, 200, 266, 456) << QPoint(1300, 300) << QPoint(1228, 300)
            << Memory{1128, 100, 266, 456};
        QTest::newRow("dropped past the bottom") << wide << beside << "dropped" << QRect(100, 200, 266, 456)
                                                 << QPoint(500, 850) << QPoint(500, 822)
                                                 << Memory{400, 622, 266, 456};
        QTest::newRow("dropped past the left edge") << wide << beside << "dropped" << QRect(100, 200, 266, 456)
                                                    << QPoint(-30, 300) << QPoint(0, 300)
                                                    << Memory{-100, 100, 266, 456};
        QTest::newRow("follows a move") << wide << beside << "follow" << QRect(150, 250, 266, 456) << QPoint(386, 260)
                                        << QPoint(436, 310) << beside;
        QTest::newRow("follows a wider main window, on its right")
            << wide << beside << "follow" << QRect(100, 200, 300, 456) << QPoint(386, 260) << QPoint(420, 260) << beside;
        QTest::newRow("follows a wider main window, on its left")
            << wide << Memory{-232, 60, 266, 456} << "follow" << QRect(400, 200, 300, 456) << QPoint(168, 260)
            << QPoint(168, 260) << Memory{-232, 60, 266, 456};
        QTest::newRow("follows a taller main window, on its lower half")
            << wide << Memory{286, 300, 266, 456} << "follow" << QRect(100, 200, 266, 500) << QPoint(386, 500)
            << QPoint(386, 544) << Memory{286, 300, 266, 456};
        QTest::newRow("the exact half: right of it")
            << wide << Memory{286, 60, 267, 456} << "follow" << QRect(100, 200, 300, 456) << QPoint(234, 260)
            << QPoint(419, 260) << Memory{286, 60, 267, 456};
        QTest::newRow("the exact half: on it")
            << wide << Memory{286, 60, 267, 456} << "follow" << QRect(100, 200, 300, 456) << QPoint(233, 260)
            << QPoint(386, 260) << Memory{286, 60, 267, 456};
        QTest::newRow("follows to the display's edge")
            << wide << beside << "follow" << QRect(1300, 200, 266, 456) << QPoint(386, 260) << QPoint(1228, 260)
            << Memory{-72, 60, 266, 456};
        QTest::newRow("small, default near the bottom")
            << small << none << "default" << QRect(100, 700, 266, 456) << QPoint(5, 5) << QPoint(386, 690)
            << Memory{286, -10, 266, 456};
        QTest::newRow("small, default near the right edge")
            << small << none << "default" << QRect(700, 100, 266, 456) << QPoint(5, 5) << QPoint(468, 160)
            << Memory{-232, 60, 266, 456};
        QTest::newRow("small, follows to the bottom")
            << small << beside << "follow" << QRect(100, 650, 266, 456) << QPoint(386, 260) << QPoint(386, 690)
            << Memory{286, 40, 266, 456};
        QTest::newRow("small, dropped past the corner")
            << small << beside << "dropped" << QRect(100, 200, 266, 456) << QPoint(900, 760) << QPoint(812, 690)
            << Memory{712, 490, 266, 456};
        QTest::newRow("follows up to top 60") << wide << beside << "follow" << QRect(100, -20, 266, 456)
                                              << QPoint(386, 260) << QPoint(386, 60) << Memory{286, 80, 266, 456};
    }

    void placementRule()
    {
        QFETCH(QSize, display);
        QFETCH(Memory, before);
        QFETCH(QString, call);
        QFETCH(QRect, mainWindow);
        QFETCH(QPoint, control);
        QFETCH(QPoint, movedTo);
        Placement::ControlMemory memory{qint16(before[0]), qint16(before[1]), qint16(before[2]), qint16(before[3])};
        const std::optional<QPoint> moved = Placement::controlWindow(
            memory, call == "follow", call == "default", mainWindow, QRect(control, QSize(212, 78)), display);
        QCOMPARE(moved.value_or(QPoint(-1, -1)), movedTo);
        QTEST(memoryOf(memory), "after");
    }

    // The opening: the default place, the colour, a new picture at the
    // screen's scale, then the check mark, the preview and the cheat mark.
    void opening_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("over");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QString>("preview");
        QTest::newRow("scale 1, running") << 1 << false << QSize(212, 22) << "AffichageReponsA(false,true,false)";
        QTest::newRow("scale 2, running") << 2 << false << QSize(424, 44) << "AffichageReponsA(false,true,false)";
        QTest::newRow("game over") << 1 << true << QSize(212, 22) << "AffichageReponsA(false,false,false)";
    }

    void opening()
    {
        QFETCH(int, scale);
        QFETCH(bool, over);
        QFETCH(QString, preview);
        SeamRecorder seams;
        FakeDialogHost host(QRect(100, 100, 266, 456));
        Opened opened(host, qint8(scale), over);
        WinControle &w = *opened.window;

        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QStringLiteral("Contrôle"));
        QCOMPARE(w.windowType(), Qt::Tool);
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(w.parentWidget(), &host.window);
        QCOMPARE(w.geometry(), QRect(defaultPlace(host.window.geometry()), QSize(212, 78)));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.palette().color(QPalette::Window), QColor(0x33, 0x66, 0x99));
        QStringList names;
        for (QWidget *control : Controls::ofWindow(&w))
            names << control->objectName();
        QCOMPARE(names, (QStringList{"CanvControle", "LabBlockUI", "LabBlockUI1"}));
        QCOMPARE(w.CanvControle()->geometry(), QRect(0, 26, 212, 22));
        QCOMPARE(w.CanvControle()->focusPolicy(), Qt::NoFocus);
        QVERIFY(w.LabBlockUI(0)->isHidden() && w.LabBlockUI(1)->isHidden());

        QTEST(w.BufferWCtrl.size(), "pixels");
        QCOMPARE(w.BufferWCtrl.devicePixelRatio(), qreal(scale));
        QCOMPARE(qRound(w.BufferWCtrl.dotsPerMeterX() * 0.0254), 72 * scale);
        QCOMPARE(qRound(w.BufferWCtrl.dotsPerMeterY() * 0.0254), 72 * scale);
        QCOMPARE(host.calls, (QStringList{"checkOptionsControle(true)", preview, "JoueurTriche(false)"}));
        QCOMPARE(&winControle(host), &w);
        QCOMPARE(openWinControle(), &w);
        QCOMPARE(seams.beeps, 0);
        QVERIFY(seams.messages.isEmpty());
    }

    // The canvas shows the whole picture over the whole canvas, whatever
    // the picture's density.
    void paintingScalesThePicture_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << 1;
        QTest::newRow("scale 2") << 2;
    }

    void paintingScalesThePicture()
    {
        QFETCH(int, scale);
        FakeDialogHost host;
        Opened opened(host, qint8(scale));
        WinControle &w = *opened.window;
        {
            QPainter painter(&w.BufferWCtrl);
            painter.fillRect(QRect(200, 0, 12, 22), Qt::red);
            painter.fillRect(QRect(0, 0, 4, 4), Qt::green);
        }
        const QPixmap grab = w.CanvControle()->grab();
        QCOMPARE(grab.deviceIndependentSize(), QSizeF(212, 22));
        QCOMPARE(at(grab, 205, 11), QColor(Qt::red));
        QCOMPARE(at(grab, 211, 21), QColor(Qt::red));
        QCOMPARE(at(grab, 199, 11), QColor(0x33, 0x66, 0x99));
        QCOMPARE(at(grab, 2, 2), QColor(Qt::green));
        QCOMPARE(at(grab, 5, 5), QColor(0x33, 0x66, 0x99));
    }

    // The game refreshes the window after drawing a preview: the canvas
    // paints the picture again.
    void refreshRepaintsTheCanvas()
    {
        FakeDialogHost host;
        Opened opened(host);
        WinControle &w = *opened.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        int paints = 0;
        const auto paint = w.CanvControle()->Paint;
        w.CanvControle()->Paint = [&](QPainter &painter) {
            ++paints;
            paint(painter);
        };
        w.update();
        QTRY_VERIFY(paints > 0);
    }

    // A close is let through when the program is idle, or when the quit has
    // passed through the main window's quit sequence; a quit before it is
    // handed to that sequence; a close while busy beeps.
    void closeRules_data()
    {
        QTest::addColumn<bool>("quitting");
        QTest::addColumn<bool>("okQuit");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("quitTimer");
        QTest::newRow("close, idle") << false << false << true << true << 0 << false;
        QTest::newRow("close, busy") << false << false << false << false << 1 << false;
        QTest::newRow("close, busy, quit confirmed") << false << true << false << false << 1 << false;
        QTest::newRow("quit before the quit sequence") << true << false << true << false << 0 << true;
        QTest::newRow("quit before the quit sequence, busy") << true << false << false << false << 0 << true;
        QTest::newRow("quit confirmed") << true << true << true << true << 0 << false;
        QTest::newRow("quit confirmed, busy") << true << true << false << true << 0 << false;
    }

    void closeRules()
    {
        QFETCH(bool, quitting);
        QFETCH(bool, okQuit);
        QFETCH(bool, idle);
        QFETCH(bool, closes);
        QFETCH(bool, quitTimer);
        SeamRecorder seams;
        FakeDialogHost host;
        Opened opened(host);
        WinControle *w = opened.window;
        host.calls.clear();
        appSettings().DrapOkQuit = okQuit;
        Fncts::DrapMenu = idle;

        QCOMPARE(w->closeRequest(quitting), closes);
        QTEST(seams.beeps, "beeps");
        QCOMPARE(host.calls.contains("armQuitTimer"), quitTimer);
        QCOMPARE(appSettings().WinCtrlOpen, !closes);
        QCOMPARE(host.calls.contains("checkOptionsControle(false)"), closes);
        QCOMPARE(w->isVisible(), !closes);
        QCOMPARE(openWinControle() == nullptr, closes);
        if (closes)
            QTRY_VERIFY(!opened.window);
        Fncts::DrapMenu = idle;
    }

    // The close box is a close like the menu's.
    void closeBoxWhileBusy()
    {
        SeamRecorder seams;
        FakeDialogHost host;
        Opened opened(host);
        Fncts::DrapMenu = false;
        QVERIFY(!opened.window->close());
        QCOMPARE(seams.beeps, 1);
        QVERIFY(opened.window->isVisible());
        QVERIFY(appSettings().WinCtrlOpen);
    }

    // Once start-up has finished, where the player leaves the window is
    // recorded, brought within bounds; with Alt held it goes back beside
    // the main window. The moves of a drag are handled once they stop.
    void movedByThePlayer()
    {
        SeamRecorder seams;
        // Where the control window has room on either display of the tests.
        FakeDialogHost host(QRect(240, 10, 266, 456));
        Opened opened(host);
        WinControle &w = *opened.window;

        // Before the end of start-up nothing is done.
        w.setGeometry(100, 30, 212, 78);
        QTest::qWait(400);
        QCOMPARE(w.geometry().topLeft(), QPoint(100, 30));

        Fncts::AinitProg = true;
        w.Event_Moved();
        QTRY_COMPARE(w.geometry().topLeft(), QPoint(100, 60));
        // The offset is recorded: the window follows from there.
        host.window.setGeometry(260, 20, 266, 456);
        w.RePosFenetr(true, false);
        QCOMPARE(w.geometry().topLeft(), QPoint(120, 70));

        // Alt held at the drop, let go at once.
        seams.modifiers = Qt::AltModifier;
        w.setGeometry(125, 80, 212, 78);
        seams.modifiers = Qt::NoModifier;
        QTRY_COMPARE(w.geometry().topLeft(), defaultPlace(host.window.geometry()));

        // A drag through the top band ends lower down: nothing snapped mid-way.
        w.setGeometry(110, 30, 212, 78);
        w.setGeometry(115, 40, 212, 78);
        w.setGeometry(120, 200, 212, 78);
        QTest::qWait(600);
        QCOMPARE(w.geometry().topLeft(), QPoint(120, 200));
        // Then dropped in the band: snapped once the moves stop.
        w.setGeometry(120, 30, 212, 78);
        QTRY_COMPARE(w.geometry().topLeft(), QPoint(120, 60));
    }

    // Alt+drag is how many window managers move a window. The control
    // window following a main window moved so is not dropped by the
    // player: it keeps the player's offset. A drop of the control window
    // itself with Alt held still sends it back beside the main window.
    void followMoveWithAltHeld()
    {
        SeamRecorder seams;
        FakeDialogHost host(QRect(240, 10, 266, 456));
        Opened opened(host);
        WinControle &w = *opened.window;
        Fncts::AinitProg = true;

        // The player leaves it at (100, 150).
        w.setGeometry(100, 150, 212, 78);
        QTest::qWait(400);
        QCOMPARE(w.geometry().topLeft(), QPoint(100, 150));

        // The main window dragged with Alt held, in steps.
        seams.modifiers = Qt::AltModifier;
        for (const QPoint &mainAt : {QPoint(246, 13), QPoint(252, 16), QPoint(258, 18)}) {
            host.window.setGeometry(QRect(mainAt, host.window.size()));
            w.RePosFenetr(true, false);
        }
        QCOMPARE(w.geometry().topLeft(), QPoint(118, 158));
        QTest::qWait(600);
        QCOMPARE(w.geometry().topLeft(), QPoint(118, 158));

        // Dropped by the player with Alt held: back beside the main window.
        w.setGeometry(130, 170, 212, 78);
        QTRY_COMPARE(w.geometry().topLeft(), defaultPlace(host.window.geometry()));
        seams.modifiers = Qt::NoModifier;
    }

    // The real game: opening the window during a game marks the player
    // once, however often it is opened; the preview shows the row.
    void onTheRealGame()
    {
        SeamRecorder seams;
        WinMain &w = startGame({PosHorsJeu, 0, 1, 2, 3, PosHorsJeu}, 4, 6, NivNormal, false);
        // Where the control window has room on either display of the tests.
        w.move(240, 0);
        w.show();
        seams.sounds.clear();
        appSettings().EcrFdpi = 1;
        appSettings().CoulFondFctrl = QColor(0xCC, 0xCC, 0xCC);
        placePawn(w, 1, 0);
        appSettings().WinCtrlOpen = true;
        WinControle *control = &winControle();
        QVERIFY(w.JoueurAtriche);
        QCOMPARE(placesOf(*w.CanvPlateau(), IdPicTriche).size(), 1);
        QCOMPARE(seams.sounds, QStringList{"Buzzer"});
        // A pawn in position 1, an empty hole in position 2, no peg drawn
        // where there is none.
        const QColor grey(0xCC, 0xCC, 0xCC);
        const QImage &preview = control->BufferWCtrl;
        QVERIFY(preview.pixelColor(Board::PosX(1) + 11, 11) != grey);
        QVERIFY(preview.pixelColor(Board::PosX(2) + 11, 11) != grey);
        QCOMPARE(preview.pixelColor(2, 2), grey);

        QVERIFY(control->close());
        QVERIFY(!appSettings().WinCtrlOpen);
        appSettings().WinCtrlOpen = true;
        winControle();
        QCOMPARE(placesOf(*w.CanvPlateau(), IdPicTriche).size(), 1);
        QCOMPARE(seams.sounds, QStringList{"Buzzer"});

        // A quit before the quit sequence arms the main window's quit timer.
        QVERIFY(!openWinControle()->closeRequest(true));
        QVERIFY(w.TimerQuit()->isActive());
        w.TimerQuit()->stop();

        // Once start-up has finished it follows the main window.
        Fncts::AinitProg = true;
        const QPoint before = openWinControle()->geometry().topLeft();
        w.move(w.pos() + QPoint(-5, 20));
        QTRY_COMPARE(openWinControle()->geometry().topLeft(), before + QPoint(-5, 20));
        QVERIFY(openWinControle()->close());
    }

    // Opened once the game is over: no cheat mark.
    void openedOnAFinishedGame()
    {
        SeamRecorder seams;
        WinMain &w = startGame({PosHorsJeu, 0, 1, 2, 3, PosHorsJeu}, 4, 6, NivNormal, false);
        seams.sounds.clear();
        w.Gagne = true;
        appSettings().WinCtrlOpen = true;
        QVERIFY(winControle().isVisible());
        QVERIFY(!w.JoueurAtriche);
        QVERIFY(seams.sounds.isEmpty());
        QVERIFY(openWinControle()->close());
    }
};

KOLVENDA_TEST_MAIN(TestControlWindow)
#include "tst_controlwindow.moc"
