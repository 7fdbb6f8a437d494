/*
 * Checks the preferences dialog against a fake host that writes down its calls as text and, in one
 * test, against the real main window. The tests that run the dialog share one path: they queue
 * actions for the modal dialog, call winPrefs(...).exec(), then compare the host's calls, the
 * application settings and the control window with what is expected. Sounds, messages, beeps and
 * the Alt key go through seams, so they can be recorded or set. The settings, Fncts::DrapMenu and
 * an open control window outlive a test, which is why tests set the values they rely on and close
 * the window they opened. The last test leaves the dialog aside and checks EchellePict on pictures
 * it builds itself.
 */
#include "FakeDialogHost.h"
#include "GameBoard.h"
#include "ModalAnswerer.h"
#include "PlainPictures.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "TestMain.h"
#include "dialogs/Canvas.h"
#include "dialogs/Placement.h"
#include "dialogs/ReducedPicture.h"
#include "dialogs/SegmentedButton.h"
#include "dialogs/WinControle.h"
#include "dialogs/WinPrefs.h"
#include "imagery/PawnPictures.h"
#include "imagery/PictureResources.h"
#include "imagery/SoundResources.h"
#include "shell/WinMain.h"
#include "support/Controls.h"
#include "support/LockedLabel.h"
#include "support/Sound.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

// The colour an Alt-click on the colour button gives back. The tests start from Blue, so a swatch
// or a setting equal to Grey proves that the reset took place.
const QColor Grey(0xCC, 0xCC, 0xCC);
const QColor Blue(0x12, 0x34, 0x56);

// Follows Qt's focus chain, which is a ring, from the widget after the dialog until it comes back
// to the dialog. The chain can also hold widgets that are not the dialog's controls, hence the
// contains() test. The mask accepts a policy that includes tabbing, such as Qt::StrongFocus, and
// drops Qt::NoFocus and click-only controls.
QStringList tabOrder(QWidget *dialog)
{
    QStringList names;
    const QList<QWidget *> controls = Controls::ofWindow(dialog);
    for (QWidget *w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain())
        if (controls.contains(w) && (w->focusPolicy() & Qt::TabFocus))
            names << w->objectName();
    return names;
}

// The settings the dialog edits, as the tests set them.
void setSettings(bool autoCheck, int lettr, int symb, const QColor &background)
{
    // appSettings() gives a reference to the one set of settings, so what is written here stays in
    // force for the next test too.
    AppSettings &s = appSettings();
    s.AutoCheckUpdt = autoCheck;
    s.CoulLettr = qint8(lettr);
    s.CoulSymb = qint8(symb);
    s.CoulFondFctrl = background;
    // These two are fixed starting values. A test that wants sounds off or the control window open
    // must change them after this call, as okApplies() does; changed before it, they would be
    // overwritten.
    s.WinCtrlOpen = false;
    s.Sfx = true;
}

// Every sound started is written in the host's list of requests too, so
// that the order of Ok's work can be read in one list.
void soundsInto(FakeDialogHost &host, SeamRecorder &seams)
{
    // The lambda replaces the sound seam and holds both arguments by reference, so the host and
    // the recorder must live as long as a sound can still be started. It goes on filling
    // seams.sounds itself, because tests such as cancelAppliesNothing() still read that list.
    Seams::startSound = [&host, &seams](Sound &sound) {
        seams.sounds << sound.name();
        host.calls << QStringLiteral("PlayT(") + sound.name() + QLatin1Char(')');
    };
}

// A click on the colour button with Alt held.
void altClick(SeamRecorder &seams, QPushButton *button)
{
    // QPushButton::click() carries no keyboard state, so Alt is given through the seam. click()
    // runs the connected slots before it returns, which is why the modifier can be taken back on
    // the next line and does not leak into later clicks.
    seams.modifiers = Qt::AltModifier;
    button->click();
    seams.modifiers = Qt::NoModifier;
}

// The control window opened over the host, before the dialog.
void openControlWindow(FakeDialogHost &host)
{
    // To be called after setSettings(), which sets WinCtrlOpen to false.
    appSettings().WinCtrlOpen = true;
    appSettings().EcrFdpi = 1;
    winControle(host);
    // Opening the control window may leave calls in the host's list. Clearing it lets the lists
    // the tests expect begin with the dialog's own first call, DefVolSon(-1,false).
    host.calls.clear();
}

// The colour the swatch shows in its middle and on its frame.
QColor swatchMiddle(WinPrefs *dialog)
{
    // grab() paints the widget into a pixmap, so the test sees the colour really drawn and not a
    // stored value. With the opened swatch of 28 by 14 points at density 1, the pixel read is (14,
    // 7), well inside the frame.
    const QImage image = dialog->CanvSelColFdFctrl()->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

QColor swatchFrame(WinPrefs *dialog)
{
    // The corner pixel belongs to the frame and must not follow the edited colour: opening()
    // expects 0xE0E0E0 there while the middle is Blue.
    return dialog->CanvSelColFdFctrl()->grab().toImage().pixelColor(0, 0);
}

QImage iconImage(const QToolButton *segment)
{
    // A fixed size and a density of 1.0 make the result independent of the display. The conversion
    // matters because QImage's comparison also takes the format into account: two equal pictures
    // in different formats would count as different.
    return segment->icon().pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestPrefsDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useSilentSounds(); }
    // The tests that check DrapMenu at their end expect true again. Setting it before each test
    // keeps one that stopped early from upsetting the next.
    void init() { Fncts::DrapMenu = true; }

    // The dialog is only constructed here, not run through winPrefs(), so the controls still show
    // their built-in values: volume 80, no colour selected, the check box clear. opening() checks
    // what changes once the dialog is run.
    void builtDialog()
    {
        FakeDialogHost host;
        WinPrefs dialog(host);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Préférences"));
        QCOMPARE(dialog.size(), QSize(393, 277));
        // Equal minimum and maximum sizes are what make the dialog impossible to resize.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));

        // The three lists are filled in one pass over the controls, so the same index in names and
        // places means the same control. A control moved in the order shows up in both
        // comparisons.
        QStringList names;
        QList<QRect> places;
        QStringList tips;
        for (QWidget *control : Controls::ofWindow(&dialog)) {
            names << control->objectName();
            places << control->geometry();
            if (!control->toolTip().isEmpty())
                tips << control->objectName();
        }
        QCOMPARE(names, (QStringList{"PushButtOk", "PushButtAnnuler", "CheckBoxAutoUpdt", "SliderVol", "LabBlockUI",
                                     "StaticTextVol", "SegButtLettr", "LabCoulLettr", "SegButtSymb", "LabCoulLettr1",
                                     "PushButtSelColFdFctrl", "LabColFdFctrl", "CanvSelColFdFctrl"}));
        QCOMPARE(places, (QList<QRect>{{304, 237, 69, 20}, {192, 237, 100, 20}, {20, 160, 320, 20},
                                       {267, 192, 106, 23}, {0, 0, 16, 16}, {127, 192, 130, 20}, {20, 42, 320, 24},
                                       {20, 20, 320, 20}, {20, 96, 320, 24}, {20, 74, 320, 20}, {337, 132, 36, 20},
                                       {20, 132, 313, 20}, {339, 159, 34, 17}}));
        QCOMPARE(tips, (QStringList{"SliderVol", "PushButtSelColFdFctrl"}));
        // Five of the thirteen controls take part in tabbing. The colour selectors are not among
        // them, which agrees with the Qt::NoFocus policy checked on their segments below.
        QCOMPARE(tabOrder(&dialog), (QStringList{"PushButtOk", "PushButtAnnuler", "CheckBoxAutoUpdt", "SliderVol",
                                                 "PushButtSelColFdFctrl"}));

        QCOMPARE(dialog.PushButtOk()->text(), QStringLiteral("Ok"));
        QVERIFY(dialog.PushButtOk()->isDefault());
        QCOMPARE(dialog.PushButtAnnuler()->text(), QStringLiteral("Annuler"));
        QVERIFY(!dialog.PushButtSelColFdFctrl()->isDefault());
        QVERIFY(dialog.PushButtSelColFdFctrl()->text().isEmpty());
        QCOMPARE(dialog.PushButtSelColFdFctrl()->toolTip(),
                 QStringLiteral("⌥ clic sur le bouton pour réinitialiser la couleur par défaut"));
        QCOMPARE(dialog.CheckBoxAutoUpdt()->text(), QStringLiteral("Vérifier automatiquement les mises à jour"));
        QVERIFY(!dialog.CheckBoxAutoUpdt()->isChecked());
        QCOMPARE(dialog.StaticTextVol()->text(), QStringLiteral("Effets sonores :"));
        QVERIFY(dialog.StaticTextVol()->alignment() & Qt::AlignRight);
        QCOMPARE(dialog.LabCoulLettr()->text(), QStringLiteral("Couleur des pions lettres :"));
        QCOMPARE(dialog.LabCoulLettr1()->text(), QStringLiteral("Couleur des pions symboles :"));
        QCOMPARE(dialog.LabColFdFctrl()->text(), QStringLiteral("Couleur de fond de la fenêtre contrôle :"));
        QVERIFY(dialog.LabColFdFctrl()->alignment() & Qt::AlignRight);
        // The lock label is one of the controls but stays hidden; isHidden() tells that it was
        // hidden explicitly, and not merely that its dialog has not been shown yet.
        QVERIFY(dialog.LabBlockUI(0)->isHidden());

        const QSlider *slider = dialog.SliderVol();
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 100);
        QCOMPARE(slider->value(), 80);
        QCOMPARE(slider->singleStep(), 1);
        QCOMPARE(slider->pageStep(), 20);
        QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
        QVERIFY(slider->hasTracking());
        QCOMPARE(slider->toolTip(), QStringLiteral("80"));

        // Before the opening the thirteen segments of both selectors carry the same picture, so
        // segment 12 of the first one can serve as the model for them all.
        const QImage multi = iconImage(dialog.SegButtLettr()->segment(12));
        for (SegmentedButton *colours : {dialog.SegButtLettr(), dialog.SegButtSymb()}) {
            QVERIFY(Controls::isSegmentedButton(colours));
            QCOMPARE(colours->segmentCount(), 13);
            // -1 stands for no selection. The player's colours are selected only at the opening.
            QCOMPARE(colours->selectedSegmentIndex(), -1);
            int left = -1;
            for (int i = 0; i < 13; ++i) {
                QToolButton *segment = colours->segment(i);
                // Starting from -1 accepts a first segment at x = 0, and the strict comparison
                // then asks for segments that run left to right without two at the same place.
                QVERIFY(segment->x() > left);
                left = segment->x();
                QCOMPARE(segment->focusPolicy(), Qt::NoFocus);
                QCOMPARE(iconImage(segment), multi);
            }
            // QRect::right() is left + width - 1, so 319 is the last point of a selector 320 wide:
            // the segments fill it exactly. After the opening the width is 326 and the same edge
            // is 325.
            QCOMPARE(colours->segment(12)->geometry().right(), 319);
        }
    }

    // The opening: the settings in the controls, the pawn pictures on the
    // segments, the selectors 6 points wider, the swatch on the button's
    // face in the edited colour, the slider 2 points lower, and the dialog
    // over the main window.
    void opening()
    {
        SeamRecorder seams;
        // The host's window rectangle is given because the dialog's place is worked out from it
        // further down.
        FakeDialogHost host(QRect(100, 200, 266, 456));
        host.volume = 35;
        setSettings(true, 3, 12, Blue);
        ModalAnswerer answerer;
        // exec() does not return before the dialog ends, so the checks made on the open dialog
        // have to be queued beforehand. A check that fails inside the lambda leaves the lambda
        // only, not the test function, which is why waitDone() is still asked after exec().
        answerer.act([&](QWidget *w) {
            auto *dialog = qobject_cast<WinPrefs *>(w);
            QVERIFY(dialog->CheckBoxAutoUpdt()->isChecked());
            QCOMPARE(dialog->SliderVol()->value(), 35);
            QCOMPARE(dialog->SliderVol()->toolTip(), QStringLiteral("35"));
            QCOMPARE(dialog->SliderVol()->geometry(), QRect(267, 194, 106, 23));
            QCOMPARE(dialog->SegButtLettr()->selectedSegmentIndex(), 3);
            QCOMPARE(dialog->SegButtSymb()->selectedSegmentIndex(), 12);
            for (SegmentedButton *colours : {dialog->SegButtLettr(), dialog->SegButtSymb()}) {
                QCOMPARE(colours->width(), 326);
                QCOMPARE(colours->segment(12)->geometry().right(), 325);
                // The first and the last of the twelve pawn colours are compared; segment 12
                // stands after them and has no single pawn colour. The expected icon is made with
                // the same EchellePict() the last test checks by itself.
                for (qint8 c : {0, 11}) {
                    const Picture reduced = EchellePict(*Pictures::Pawn(PwnCoul, c, 0, 0));
                    QCOMPARE(iconImage(colours->segment(c)), reduced.representation(0).convertToFormat(QImage::Format_ARGB32));
                }
            }
            // The swatch now lies inside the button at (337, 132), 36 by 20: 4 points in from the
            // left, the top and the right, and 2 from the bottom, which gives 28 by 14.
            QCOMPARE(dialog->CanvSelColFdFctrl()->geometry(), QRect(341, 136, 28, 14));
            QCOMPARE(swatchMiddle(dialog), Blue);
            QCOMPARE(swatchFrame(dialog), QColor(0xE0, 0xE0, 0xE0));
            QCOMPARE(dialog->geometry().topLeft(),
                     Placement::overMainWindow(host.window.geometry(), 393, Placement::firstDisplay().width()));
            // A volume of -1 with false asks for the present volume without setting it. Opening
            // the dialog must call nothing else on the host.
            QCOMPARE(host.calls, QStringList{"DefVolSon(-1,false)"});
            dialog->PushButtAnnuler()->click();
        });
        winPrefs(host).exec();
        QVERIFY(answerer.waitDone());
        // The placement is also checked with a given display width, so the numbers do not depend
        // on the machine. Centring 393 over a window at 100 that is 266 wide gives 100 + (266 -
        // 393) / 2 = 36.5, expected as 36, and the top is 30 below the window's.
        QCOMPARE(Placement::overMainWindow(QRect(100, 200, 266, 456), 393, 1440), QPoint(36, 230));
    }

    // Ok writes the settings in order: the update flag, the volume (always),
    // the pawn colours with at most one redraw (and its sound) when the
    // board shows a set they colour, then the control window's colour and
    // its preview.
    void okApplies_data()
    {
        // The rows start from the values okApplies() sets: update check on, volume 35, letters 3,
        // symbols 5, background Blue. A value in the chosen column that equals its starting value
        // means that this control is left unchanged.
        QTest::addColumn<int>("pawnSet");
        QTest::addColumn<bool>("sounds");
        QTest::addColumn<bool>("controlOpen");
        QTest::addColumn<bool>("over");
        QTest::addColumn<QList<int>>("chosen"); // check box, volume, letters, symbols, Alt-click on the colour
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QList<int>>("settings"); // check, letters, symbols, background is grey
        const QString opening = "DefVolSon(-1,false)";
        // The control window is open here, yet no AffichageReponsA is expected: an unchanged
        // background makes no preview. The volume is written although it is still 35.
        QTest::newRow("nothing changed") << int(PwnLettr) << true << true << false << QList<int>{1, 35, 3, 5, 0}
                                         << QStringList{opening, "DefVolSon(35,true)"} << QList<int>{1, 3, 5, 0};
        QTest::newRow("update check, volume 0") << int(PwnCoul) << true << false << false
                                                << QList<int>{0, 0, 3, 5, 0}
                                                << QStringList{opening, "DefVolSon(0,true)"}
                                                << QList<int>{0, 3, 5, 0};
        // The new letter colour is stored, but a board that shows the coloured pawns, or the
        // symbols as in the next row, does not use it, so neither a redraw nor a sound follows.
        QTest::newRow("letters, board in colours") << int(PwnCoul) << true << false << false
                                                   << QList<int>{1, 35, 7, 5, 0}
                                                   << QStringList{opening, "DefVolSon(35,true)"}
                                                   << QList<int>{1, 7, 5, 0};
        QTest::newRow("letters, board in symbols") << int(PwnSymb) << true << false << false
                                                   << QList<int>{1, 35, 7, 5, 0}
                                                   << QStringList{opening, "DefVolSon(35,true)"}
                                                   << QList<int>{1, 7, 5, 0};
        // Both colours change and the board shows letters, yet Initialisation is expected once. 12
        // is the last segment and 0 the first, so the row covers both ends of the selectors as
        // well.
        QTest::newRow("letters and symbols, board in letters")
            << int(PwnLettr) << true << false << false << QList<int>{1, 100, 12, 0, 0}
            << QStringList{opening, "DefVolSon(100,true)", "PlayT(Zoum)", "Initialisation(false,4)"}
            << QList<int>{1, 12, 0, 0};
        // With Sfx off the redraw still happens but PlayT is missing from the list, so the redraw
        // must not depend on the sound being played.
        QTest::newRow("symbols, board in symbols, sounds off")
            << int(PwnSymb) << false << false << false << QList<int>{1, 35, 3, 12, 0}
            << QStringList{opening, "DefVolSon(35,true)", "Initialisation(false,4)"} << QList<int>{1, 3, 12, 0};
        QTest::newRow("background, control window closed")
            << int(PwnCoul) << true << false << false << QList<int>{1, 35, 3, 5, 1}
            << QStringList{opening, "DefVolSon(35,true)"} << QList<int>{1, 3, 5, 1};
        QTest::newRow("background, control window open")
            << int(PwnCoul) << true << true << false << QList<int>{1, 35, 3, 5, 1}
            << QStringList{opening, "DefVolSon(35,true)", "AffichageReponsA(false,true,false)"}
            << QList<int>{1, 3, 5, 1};
        // Compared with the row above, only the game's Gagne flag differs, and it turns the second
        // argument of AffichageReponsA from true to false.
        QTest::newRow("background, control window open, game over")
            << int(PwnCoul) << true << true << true << QList<int>{1, 35, 3, 5, 1}
            << QStringList{opening, "DefVolSon(35,true)", "AffichageReponsA(false,false,false)"}
            << QList<int>{1, 3, 5, 1};
        // The longest path fixes the whole order: volume, sound, redraw, then the preview in the
        // control window.
        QTest::newRow("everything, board in letters")
            << int(PwnLettr) << true << true << false << QList<int>{0, 50, 0, 1, 1}
            << QStringList{opening, "DefVolSon(50,true)", "PlayT(Zoum)", "Initialisation(false,4)",
                           "AffichageReponsA(false,true,false)"}
            << QList<int>{0, 0, 1, 1};
    }

    void okApplies()
    {
        QFETCH(int, pawnSet);
        QFETCH(bool, sounds);
        QFETCH(bool, controlOpen);
        QFETCH(bool, over);
        QFETCH(QList<int>, chosen);
        QFETCH(QList<int>, settings);
        SeamRecorder seams;
        FakeDialogHost host;
        host.volume = 35;
        host.state.NoTypPawn = qint8(pawnSet);
        host.state.Gagne = over;
        // The order of these steps matters: setSettings() resets Sfx and WinCtrlOpen, so both are
        // changed after it, and the sound hook is installed once the control window is open, so
        // that the hook records what the dialog starts.
        setSettings(true, 3, 5, Blue);
        appSettings().Sfx = sounds;
        if (controlOpen)
            openControlWindow(host);
        soundsInto(host, seams);
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            auto *dialog = qobject_cast<WinPrefs *>(w);
            dialog->CheckBoxAutoUpdt()->setChecked(chosen[0]);
            dialog->SliderVol()->setValue(chosen[1]);
            dialog->SegButtLettr()->segment(chosen[2])->click();
            dialog->SegButtSymb()->segment(chosen[3])->click();
            if (chosen[4]) {
                // The swatch turns grey at once, while the setting is still Blue in the check
                // below: the dialog edits a colour of its own until Ok.
                altClick(seams, dialog->PushButtSelColFdFctrl());
                QCOMPARE(swatchMiddle(dialog), Grey);
            }
            // Nothing is applied before Ok.
            QCOMPARE(host.calls, QStringList{"DefVolSon(-1,false)"});
            QCOMPARE(appSettings().CoulFondFctrl, Blue);
            // Return is sent to the dialog and not to a button, so this also covers Ok being the
            // default button.
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        winPrefs(host).exec();
        QVERIFY(answerer.waitDone());

        // QTEST compares with the column of the current row directly, so "calls" needs no QFETCH.
        QTEST(host.calls, "calls");
        const AppSettings &s = appSettings();
        // The flags and colours become plain numbers to be compared as one list. The last one is 1
        // when the stored background is grey, which is how the settings column writes it.
        QCOMPARE((QList<int>{s.AutoCheckUpdt, s.CoulLettr, s.CoulSymb, s.CoulFondFctrl == Grey}), settings);
        QCOMPARE(host.volume, qint16(chosen[1]));
        QVERIFY(Fncts::DrapMenu);
        // The control window belongs to the program and not to this test. It is closed here
        // because the next row may expect openWinControle() to give null.
        WinControle *control = openWinControle();
        QCOMPARE(control != nullptr, controlOpen);
        if (control) {
            // The open window must already show the new colour when Ok has been handled, and must
            // keep Blue when the colour was not changed.
            QCOMPARE(control->palette().color(QPalette::Window), settings[3] ? Grey : Blue);
            QVERIFY(control->close());
        }
        QVERIFY(seams.messages.isEmpty());
        QCOMPARE(seams.beeps, 0);
    }

    // On the real game: the volume reaches every sound, the board showing
    // letters is redrawn with its sound, and a new background colour with
    // the control window closed neither opens it nor marks the player.
    void onTheRealGame()
    {
        SeamRecorder seams;
        WinMain &w = startGame({PosHorsJeu, 0, 1, 2, 3, PosHorsJeu}, 4, 6, NivNormal, false);
        w.NoTypPawn = PwnLettr;
        setSettings(false, 0, 1, Blue);
        // Starting the game may have played sounds of its own; from here the list holds what the
        // dialog causes.
        seams.sounds.clear();
        ModalAnswerer answerer;
        answerer.act([&](QWidget *wd) {
            auto *dialog = qobject_cast<WinPrefs *>(wd);
            dialog->SliderVol()->setValue(20);
            dialog->SegButtLettr()->segment(5)->click();
            altClick(seams, dialog->PushButtSelColFdFctrl());
            dialog->PushButtOk()->click();
        });
        winPrefs(w).exec();
        QVERIFY(answerer.waitDone());
        // The game itself is asked for its volume in the same way as the dialog asks it at its
        // opening, with -1 and false.
        QCOMPARE(app().DefVolSon(-1, false), qint16(20));
        for (const Sounds::Getter sound : Sounds::All)
            QCOMPARE(sound()->volume(), 20);
        // One sound in the list stands for one redraw: letters change from 0 to 5 while the board
        // shows letters.
        QCOMPARE(seams.sounds, QStringList{"Zoum"});
        QCOMPARE(appSettings().CoulLettr, qint8(5));
        QCOMPARE(appSettings().CoulFondFctrl, Grey);
        QVERIFY(!openWinControle());
        QVERIFY(!w.JoueurAtriche);
        QVERIFY(Fncts::DrapMenu);
    }

    // Annuler and Escape apply nothing, an Alt-click on the colour included.
    void cancelAppliesNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annuler") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelAppliesNothing()
    {
        QFETCH(bool, escape);
        SeamRecorder seams;
        FakeDialogHost host;
        host.volume = 35;
        host.state.NoTypPawn = PwnLettr;
        // Each control is later moved away from these values: the update check from false to true,
        // the volume from 35 to 0, letters from 3 to 9, symbols from 5 to 10, the colour from Blue
        // to grey. A value applied by mistake would therefore be noticed.
        setSettings(false, 3, 5, Blue);
        openControlWindow(host);
        soundsInto(host, seams);
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            auto *dialog = qobject_cast<WinPrefs *>(w);
            dialog->CheckBoxAutoUpdt()->setChecked(true);
            dialog->SliderVol()->setValue(0);
            dialog->SegButtLettr()->segment(9)->click();
            dialog->SegButtSymb()->segment(10)->click();
            altClick(seams, dialog->PushButtSelColFdFctrl());
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->PushButtAnnuler()->click();
        });
        winPrefs(host).exec();
        QVERIFY(answerer.waitDone());
        QCOMPARE(host.calls, QStringList{"DefVolSon(-1,false)"});
        const AppSettings &s = appSettings();
        QVERIFY(!s.AutoCheckUpdt);
        QCOMPARE(s.CoulLettr, qint8(3));
        QCOMPARE(s.CoulSymb, qint8(5));
        QCOMPARE(s.CoulFondFctrl, Blue);
        QCOMPARE(host.volume, qint16(35));
        // The control window was open during the whole edit, so its palette shows that the new
        // colour was not previewed there before Ok either.
        QCOMPARE(openWinControle()->palette().color(QPalette::Window), Blue);
        QVERIFY(seams.sounds.isEmpty());
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(openWinControle()->close());
    }

    // The slider: its tooltip tells its value; an arrow key moves it by 1,
    // a page by 20, within 0..100.
    void volumeSlider()
    {
        // The keys are traced from 35: Right gives 36 and Page Up 56. End followed by Right stays
        // at 100, and Home followed by Left stays at 0, so both ends hold against one step more.
        FakeDialogHost host;
        host.volume = 35;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            auto *dialog = qobject_cast<WinPrefs *>(w);
            QSlider *slider = dialog->SliderVol();
            QTest::keyClick(slider, Qt::Key_Right);
            QCOMPARE(slider->value(), 36);
            QTest::keyClick(slider, Qt::Key_PageUp);
            QCOMPARE(slider->value(), 56);
            QCOMPARE(slider->toolTip(), QStringLiteral("56"));
            QTest::keyClick(slider, Qt::Key_End);
            QTest::keyClick(slider, Qt::Key_Right);
            QCOMPARE(slider->toolTip(), QStringLiteral("100"));
            QTest::keyClick(slider, Qt::Key_Home);
            QTest::keyClick(slider, Qt::Key_Left);
            QCOMPARE(slider->toolTip(), QStringLiteral("0"));
            dialog->PushButtOk()->click();
        });
        winPrefs(host).exec();
        QVERIFY(answerer.waitDone());
        // Ok stores 0, the lower end, so a volume of zero counts as a real value and not as one
        // left unset.
        QCOMPARE(host.volume, qint16(0));
    }

    // The colour button runs Qt's colour dialog over the swatch: a confirmed
    // colour shows in the swatch and Ok stores it; a cancelled one changes
    // nothing. The picker saves the lock the dialog holds, and the dialog
    // gives back the one it found.
    void colourPicked()
    {
        SeamRecorder seams;
        FakeDialogHost host;
        setSettings(false, 0, 1, Blue);
        // These are filled inside the queued actions and compared after exec(), when the dialogs
        // are gone; that is why they are declared out here and captured by reference.
        QRect hostPlace;
        QRect swatchOnScreen;
        QColor start;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            auto *dialog = qobject_cast<WinPrefs *>(w);
            // Pressed from the dialog's own loop, as a click is.
            QTimer::singleShot(0, dialog, [dialog, &swatchOnScreen] {
                // The place is taken just before the click, while the dialog is on the screen, and
                // in screen coordinates, so that it can be compared with the geometry of the
                // picker's parent window.
                swatchOnScreen = QRect(dialog->CanvSelColFdFctrl()->mapToGlobal(QPoint(0, 0)),
                                       dialog->CanvSelColFdFctrl()->size());
                dialog->PushButtSelColFdFctrl()->click();
                // click() returns only when the picker has been answered, so the swatch can be
                // read right after it. The second click is answered by the second queued action,
                // which sets red and rejects; the swatch must then still show the first colour.
                QCOMPARE(swatchMiddle(dialog), QColor(0x33, 0x66, 0x99));
                dialog->PushButtSelColFdFctrl()->click();
                QCOMPARE(swatchMiddle(dialog), QColor(0x33, 0x66, 0x99));
                dialog->PushButtOk()->click();
            });
        });
        answerer.actOn("QColorDialog", [&](QWidget *w) {
            auto *picker = qobject_cast<QColorDialog *>(w);
            start = picker->currentColor();
            hostPlace = picker->parentWidget()->geometry();
            // DrapMenu is false while the dialog is open and must still be so while the picker
            // runs over it. The check after exec() asks for true, the value init() gave it.
            QVERIFY(!Fncts::DrapMenu);
            picker->setCurrentColor(QColor(0x33, 0x66, 0x99));
            picker->accept();
        });
        answerer.actOn("QColorDialog", [&](QWidget *w) {
            auto *picker = qobject_cast<QColorDialog *>(w);
            picker->setCurrentColor(Qt::red);
            picker->reject();
        });
        winPrefs(host).exec();
        QVERIFY(answerer.waitDone());
        QCOMPARE(start, Blue);
        QCOMPARE(hostPlace, swatchOnScreen);
        QCOMPARE(appSettings().CoulFondFctrl, QColor(0x33, 0x66, 0x99));
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(seams.messages.isEmpty());
    }

    // A colour with transparency from the picker is reported and made opaque.
    void transparentColourMadeOpaque()
    {
        SeamRecorder seams;
        FakeDialogHost host;
        setSettings(false, 0, 1, Blue);
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            auto *dialog = qobject_cast<WinPrefs *>(w);
            QTimer::singleShot(0, dialog, [dialog] {
                dialog->PushButtSelColFdFctrl()->click();
                QCOMPARE(swatchMiddle(dialog), QColor(0x33, 0x66, 0x99));
                dialog->PushButtOk()->click();
            });
        });
        answerer.actOn("QColorDialog", [&](QWidget *w) {
            auto *picker = qobject_cast<QColorDialog *>(w);
            // Without this option Qt's colour dialog gives back an opaque colour, and the alpha of
            // 0x80 set on the next line would be lost before the dialog under test could see it.
            picker->setOption(QColorDialog::ShowAlphaChannel);
            picker->setCurrentColor(QColor(0x33, 0x66, 0x99, 0x80));
            picker->accept();
        });
        winPrefs(host).exec();
        QVERIFY(answerer.waitDone());
        QCOMPARE(seams.messages, QStringList{"Error ! Please contact the authors, PushButtSelColFdFctrl\n"
                                             "Can't select a color with transparency."});
        QCOMPARE(seams.beeps, 0);
        // rgba() includes the alpha, so this asks for 0xFF336699 and not merely for the same red,
        // green and blue.
        QCOMPARE(appSettings().CoulFondFctrl.rgba(), QColor(0x33, 0x66, 0x99).rgba());
    }

    // Reduced pictures: every size to 16/22 of itself, each representation
    // cut to whole pixels on its own and keeping its density.
    void reducedPicture_data()
    {
        QTest::addColumn<QSize>("points");
        QTest::addColumn<QList<int>>("widths");   // of the representations, in pixels
        QTest::addColumn<QSize>("reducedPoints");
        QTest::addColumn<QList<int>>("reducedWidths");
        // With a factor of 16/22, 22 gives 16 and 44 gives 32. In the rows below, 23 gives 16.7
        // and is cut to 16, and 60 gives 43.6 and is cut to 43, which is not twice the 21 that 30
        // gives.
        QTest::newRow("a pawn at 1x and 2x") << QSize(22, 22) << QList<int>{22, 44} << QSize(16, 16)
                                             << QList<int>{16, 32};
        QTest::newRow("23 pixels") << QSize(22, 22) << QList<int>{23} << QSize(16, 16) << QList<int>{16};
        QTest::newRow("odd sizes") << QSize(30, 11) << QList<int>{30, 60} << QSize(21, 8) << QList<int>{21, 43};
        // Without a representation the count must be 0, and the size in points is still reduced.
        QTest::newRow("no representation") << QSize(22, 22) << QList<int>{} << QSize(16, 16) << QList<int>{};
    }

    void reducedPicture()
    {
        QFETCH(QSize, points);
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, reducedWidths);
        Picture picture(points);
        for (int width : widths) {
            // The height follows the proportions of the size in points: for 30 by 11 points, a
            // width of 60 gives 60 * 11 / 30 = 22.
            QImage image(width, width * points.height() / points.width(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::red);
            // The density grows with the width, so a 44-pixel image of 22 points gets 2835 * 44 /
            // 22 = 5670. The two representations of one picture thus differ, and a density copied
            // from the wrong one would be noticed.
            image.setDotsPerMeterX(2835 * width / points.width());
            image.setDotsPerMeterY(2835 * width / points.width());
            picture.addRepresentation(image);
        }
        const Picture reduced = EchellePict(picture);
        QTEST(reduced.size(), "reducedPoints");
        // The count is compared before the loop, because the loop takes its expected widths from
        // reducedWidths by the same index.
        QCOMPARE(reduced.count(), reducedWidths.size());
        for (int i = 0; i < reduced.count(); ++i) {
            const QImage &image = reduced.representation(i);
            QCOMPARE(image.width(), reducedWidths[i]);
            QCOMPARE(image.dotsPerMeterX(), picture.representation(i).dotsPerMeterX());
            QCOMPARE(image.dotsPerMeterY(), picture.representation(i).dotsPerMeterY());
            // The source is plain red, so a middle pixel of another colour would mean that scaling
            // had left the image unfilled or mixed something into it.
            QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::red));
        }
    }
};

KOLVENDA_TEST_MAIN(TestPrefsDialog)
#include "tst_prefsdialog.moc"
