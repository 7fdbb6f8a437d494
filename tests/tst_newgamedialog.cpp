/*
 * Drives the new game dialog through its own widgets and checks what it shows, what it writes into
 * the game and where it stands. A typical test puts settings into the fake host's state, queues an
 * action on a ModalAnswerer, then calls exec(), which blocks while that action inspects the dialog
 * and presses a button. The action must therefore be queued before exec(), and it has to end the
 * dialog. Results are read afterwards from the host's state and from two globals: ReponseAlerte,
 * the answer, and DrapMenu, the idle lock, which is false while the dialog is open.
 */
#include "FakeDialogHost.h"
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "TestMain.h"
#include "dialogs/Placement.h"
#include "dialogs/WinNouvPart.h"
#include "support/Controls.h"
#include "support/LockedLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The controls of the dialog that Tab visits, in order.
QStringList tabOrder(QWidget *dialog)
{
    QStringList names;
    const QList<QWidget *> controls = Controls::ofWindow(dialog);
    // The focus chain is a ring, so the walk ends when it comes back to the dialog itself.
    for (QWidget *w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain()) {
        // The chain also holds widgets that Tab skips, such as labels, and may hold inner parts of
        // a control. The bit test keeps StrongFocus controls too, since that policy includes
        // TabFocus.
        if (controls.contains(w) && (w->focusPolicy() & Qt::TabFocus))
            names << w->objectName();
    }
    return names;
}

QStringList rowsOf(const QComboBox *popup)
{
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        rows << popup->itemText(i);
    return rows;
}

// Nothing is range-checked here, which lets the tables plant values that no popup row stands for,
// such as 7 colours or level -1.
void setGame(GameState &game, int holes, int colours, int level, bool easy)
{
    game.NbTrous = qint16(holes);
    game.NbCouleurs = qint16(colours);
    game.NoNiveau = qint16(level);
    game.ModeFacile = easy;
}

// The order matches the arguments of setGame, and the easy flag becomes 0 or 1, so one QCOMPARE
// covers the four settings.
QList<int> settingsOf(const GameState &game)
{
    return {game.NbTrous, game.NbCouleurs, game.NoNiveau, game.ModeFacile};
}

// What the open dialog shows: its three rows and its check box.
QList<int> shown(const WinNouvPart *dialog)
{
    // A popup without a selected row gives -1, which is how an unsupported setting appears in the
    // tables.
    return {dialog->PopupTypPlateau()->currentIndex(), dialog->PopupNbCouleurs()->currentIndex(),
            dialog->PopupNiveau()->currentIndex(), dialog->ChBoxFacile()->isChecked()};
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name plus
// _data, so the two names of a pair must stay in step.
class TestNewGameDialog : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test and every data row. The lock is global, so a test that stopped with
    // it false would otherwise upset the next one.
    void init() { Fncts::DrapMenu = true; }

    void builtDialog()
    {
        // This dialog is constructed directly and not executed, so what follows is its state
        // before any showing or any reading of the game.
        FakeDialogHost host;
        WinNouvPart dialog(host);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nouvelle partie"));
        QCOMPARE(dialog.size(), QSize(260, 188));
        // Equal minimum and maximum sizes mean that the user cannot resize it.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        QVERIFY(dialog.windowFlags() & Qt::WindowTitleHint);
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);

        QStringList names;
        QList<QRect> places;
        for (QWidget *control : Controls::ofWindow(&dialog)) {
            names << control->objectName();
            places << control->geometry();
        }
        // This is the order in which Controls::ofWindow lists the controls. The geometries below
        // are compared in the same order, so a control moved in one list must move in the other.
        QCOMPARE(names, (QStringList{"PopupTypPlateau", "PopupNbCouleurs", "PopupNiveau", "BoutonOui", "BoutonNon",
                                     "StaticText1", "StaticText2", "StaticText3", "LabBlockUI", "ChBoxFacile"}));
        QCOMPARE(places, (QList<QRect>{{120, 14, 120, 20}, {180, 46, 60, 20}, {120, 78, 120, 20},
                                       {110, 148, 130, 20}, {20, 148, 78, 20}, {20, 13, 92, 20}, {20, 45, 152, 20},
                                       {20, 77, 92, 20}, {0, 0, 16, 16}, {20, 110, 220, 20}}));
        // Same order as the names above with the four labels left out, which puts the check box
        // last, after both buttons.
        QCOMPARE(tabOrder(&dialog), (QStringList{"PopupTypPlateau", "PopupNbCouleurs", "PopupNiveau", "BoutonOui",
                                                 "BoutonNon", "ChBoxFacile"}));

        QCOMPARE(rowsOf(dialog.PopupTypPlateau()), (QStringList{"4 trous", "6 trous"}));
        QCOMPARE(rowsOf(dialog.PopupNbCouleurs()), (QStringList{"6", "8", "10", "12"}));
        QCOMPARE(rowsOf(dialog.PopupNiveau()), (QStringList{"Débutant", "Normal", "Expert"}));
        QCOMPARE(shown(&dialog), (QList<int>{0, 0, 0, false}));
        QCOMPARE(dialog.BoutonOui()->text(), QStringLiteral("Nouvelle partie"));
        // The default button is what makes Return and Enter confirm in buttonsAndKeys.
        QVERIFY(dialog.BoutonOui()->isDefault());
        QCOMPARE(dialog.BoutonNon()->text(), QStringLiteral("Annuler"));
        QCOMPARE(dialog.StaticText1()->text(), QStringLiteral("Plateau :"));
        QCOMPARE(dialog.StaticText2()->text(), QStringLiteral("Nombre de pions :"));
        QCOMPARE(dialog.StaticText3()->text(), QStringLiteral("Niveau :"));
        QCOMPARE(dialog.ChBoxFacile()->text(), QStringLiteral("Mode facile"));
        QVERIFY(dialog.LabBlockUI(0)->isHidden());
        // The second label comes only with a showing; eachShowingIsANewDialog finds it at index 1
        // while the dialog is open.
        QVERIFY(!dialog.LabBlockUI(1));
    }

    // The dialog opens on the game's settings; a value that no row stands
    // for beeps once, before its popup is left without a row.
    void opensOnTheGame_data()
    {
        QTest::addColumn<QList<int>>("settings"); // holes, colours, level, easy
        QTest::addColumn<QList<int>>("shown");    // rows, check box
        QTest::addColumn<int>("beeps");
        // Holes 4 and 6 are rows 0 and 1, colours 6, 8, 10 and 12 are rows 0 to 3, and the level
        // is its own row number: 6, 10, 2 gives rows 1, 2, 2.
        QTest::newRow("6 holes, 10 colours, expert, easy") << QList<int>{6, 10, 2, 1} << QList<int>{1, 2, 2, 1} << 0;
        QTest::newRow("4 holes, 6 colours, beginner") << QList<int>{4, 6, 0, 0} << QList<int>{0, 0, 0, 0} << 0;
        QTest::newRow("12 colours, normal") << QList<int>{4, 12, 1, 0} << QList<int>{0, 3, 1, 0} << 0;
        QTest::newRow("7 colours") << QList<int>{4, 7, 1, 0} << QList<int>{0, -1, 1, 0} << 1;
        QTest::newRow("level -1") << QList<int>{6, 8, -1, 1} << QList<int>{1, 1, -1, 1} << 1;
        QTest::newRow("level 3") << QList<int>{6, 8, 3, 0} << QList<int>{1, 1, -1, 0} << 1;
        // Each unmatched popup beeps for itself, so three bad values make three beeps, while the
        // check box is still set from the game.
        QTest::newRow("all three wrong") << QList<int>{5, 0, 9, 0} << QList<int>{-1, -1, -1, 0} << 3;
    }

    void opensOnTheGame()
    {
        QFETCH(QList<int>, settings);
        SeamRecorder seams;
        FakeDialogHost host;
        setGame(host.state, settings[0], settings[1], settings[2], settings[3]);
        QList<int> seen;
        // Starts at -1 so that an action that did not run cannot pass for an opening without
        // beeps.
        int beepsAtOpening = -1;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            // The rows have to be read in here, while the dialog is still open.
            seen = shown(qobject_cast<WinNouvPart *>(w));
            beepsAtOpening = seams.beeps;
            qobject_cast<WinNouvPart *>(w)->BoutonNon()->click();
        });
        winNouvPart(host).exec();
        QVERIFY(answerer.waitDone());
        QTEST(seen, "shown");
        QTEST(beepsAtOpening, "beeps");
        // Opening and cancelling must not repair an unsupported value: 7 colours is still 7
        // afterwards.
        QCOMPARE(settingsOf(host.state), settings);
    }

    // "Nouvelle partie" writes the rows and the check box into the game,
    // answers True and gives the idle lock back. A popup left without a row
    // beeps and keeps its setting.
    void confirmWritesTheChoices_data()
    {
        QTest::addColumn<QList<int>>("settings");
        // -2 is used for untouched because -1 is already Qt's index for no row.
        QTest::addColumn<QList<int>>("chosen"); // rows (-2: untouched), check box
        QTest::addColumn<QList<int>>("written");
        QTest::addColumn<int>("beeps");
        QTest::newRow("nothing changed") << QList<int>{6, 10, 2, 1} << QList<int>{-2, -2, -2, 1}
                                         << QList<int>{6, 10, 2, 1} << 0;
        QTest::newRow("every choice") << QList<int>{4, 6, 0, 0} << QList<int>{1, 3, 2, 1} << QList<int>{6, 12, 2, 1}
                                      << 0;
        QTest::newRow("8 colours, normal, easy off") << QList<int>{6, 12, 2, 1} << QList<int>{0, 1, 1, 0}
                                                     << QList<int>{4, 8, 1, 0} << 0;
        QTest::newRow("10 colours") << QList<int>{4, 6, 0, 0} << QList<int>{-2, 2, -2, 0} << QList<int>{4, 10, 0, 0}
                                    << 0;
        // Two beeps: one on opening, because 7 has no row, and one on confirming, because the
        // popup still has none. The other choices are written all the same.
        QTest::newRow("7 colours kept") << QList<int>{4, 7, 1, 0} << QList<int>{1, -2, 2, 1}
                                        << QList<int>{6, 7, 2, 1} << 2;
        // Only the opening beeps here; by the time of the click the popup has row 1, so 8 replaces
        // 7.
        QTest::newRow("7 colours, a row picked") << QList<int>{4, 7, 1, 0} << QList<int>{-2, 1, -2, 0}
                                                 << QList<int>{4, 8, 1, 0} << 1;
        QTest::newRow("level 3 kept") << QList<int>{4, 6, 3, 0} << QList<int>{-2, -2, -2, 0}
                                      << QList<int>{4, 6, 3, 0} << 2;
        // Three beeps on opening and three on confirming. The easy mode, which cannot lack a
        // value, goes from 0 to 1.
        QTest::newRow("three kept") << QList<int>{5, 0, -1, 0} << QList<int>{-2, -2, -2, 1}
                                    << QList<int>{5, 0, -1, 1} << 6;
    }

    void confirmWritesTheChoices()
    {
        QFETCH(QList<int>, settings);
        QFETCH(QList<int>, chosen);
        // Created before the dialog opens, so the count includes the beeps of the opening as well
        // as those of the click.
        SeamRecorder seams;
        FakeDialogHost host;
        setGame(host.state, settings[0], settings[1], settings[2], settings[3]);
        // Starts as the opposite of the expected answer, so that True at the end can only come
        // from this run.
        appSettings().ReponseAlerte = false;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            auto *dialog = qobject_cast<WinNouvPart *>(w);
            const QList<QComboBox *> popups{dialog->PopupTypPlateau(), dialog->PopupNbCouleurs(),
                                            dialog->PopupNiveau()};
            for (int i = 0; i < popups.size(); ++i)
                if (chosen[i] != -2)
                    popups[i]->setCurrentIndex(chosen[i]);
            dialog->ChBoxFacile()->setChecked(chosen[3]);
            QVERIFY(!Fncts::DrapMenu);
            QTest::mouseClick(dialog->BoutonOui(), Qt::LeftButton);
        });
        winNouvPart(host).exec();
        QVERIFY(answerer.waitDone());
        QTEST(settingsOf(host.state), "written");
        QTEST(seams.beeps, "beeps");
        QVERIFY(appSettings().ReponseAlerte);
        QVERIFY(Fncts::DrapMenu);
    }

    // "Annuler" and Escape answer False and write nothing, whatever the
    // dialog shows; Return presses "Nouvelle partie" wherever the focus is.
    void buttonsAndKeys_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Annuler") << "Annuler" << false;
        QTest::newRow("Escape") << "Escape" << false;
        QTest::newRow("Return on Annuler") << "Return" << true;
        QTest::newRow("Enter on a popup") << "Enter" << true;
    }

    void buttonsAndKeys()
    {
        QFETCH(QString, how);
        QFETCH(bool, answer);
        SeamRecorder seams;
        FakeDialogHost host;
        setGame(host.state, 4, 6, 0, false);
        // Preset to the opposite of the expected answer, for both True and False.
        appSettings().ReponseAlerte = !answer;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            auto *dialog = qobject_cast<WinNouvPart *>(w);
            // The four controls are changed in every case, so the cancelling rows prove that edits
            // are dropped and the confirming rows prove that they are written.
            dialog->PopupTypPlateau()->setCurrentIndex(1);
            dialog->PopupNbCouleurs()->setCurrentIndex(2);
            dialog->PopupNiveau()->setCurrentIndex(1);
            dialog->ChBoxFacile()->setChecked(true);
            if (how == "Annuler") {
                dialog->BoutonNon()->click();
            } else if (how == "Escape") {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else if (how == "Return") {
                // The hard case: in Qt a focused auto-default button can take Return for itself,
                // yet the expected answer is still that of the other button.
                dialog->BoutonNon()->setFocus();
                QTest::keyClick(dialog->BoutonNon(), Qt::Key_Return);
            } else {
                dialog->PopupNiveau()->setFocus();
                // Key_Enter is the keypad key, which Qt reports apart from Key_Return, and here it
                // goes to a popup instead of a button.
                QTest::keyClick(dialog->PopupNiveau(), Qt::Key_Enter);
            }
        });
        winNouvPart(host).exec();
        QVERIFY(answerer.waitDone());
        QCOMPARE(appSettings().ReponseAlerte, answer);
        const QList<int> written{6, 10, 1, 1};
        // Rows 1, 2 and 1 with the box checked stand for 6 holes, 10 colours, level 1 and easy.
        const QList<int> untouched{4, 6, 0, 0};
        QCOMPARE(settingsOf(host.state), answer ? written : untouched);
        QCOMPARE(seams.beeps, 0);
        QVERIFY(Fncts::DrapMenu);
    }

    // Any other close, Qt's own ways of ending a dialog included, beeps and
    // leaves the dialog open and the answer untouched.
    void otherClosesAreRefused()
    {
        SeamRecorder seams;
        FakeDialogHost host;
        // True beforehand, so a refused close that answered False would show up in the check
        // inside the action.
        appSettings().ReponseAlerte = true;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            auto *dialog = qobject_cast<WinNouvPart *>(w);
            QVERIFY(!dialog->close());
            dialog->accept();
            dialog->done(QDialog::Rejected);
            // A new event counts as accepted until a handler ignores it, so finding it not
            // accepted shows that the dialog turned it down.
            QCloseEvent event;
            QApplication::sendEvent(dialog, &event);
            QVERIFY(!event.isAccepted());
            QApplication::closeAllWindows();
            // One beep for each of the five attempts: close(), accept(), done(), the sent event
            // and closeAllWindows().
            QCOMPARE(seams.beeps, 5);
            QVERIFY(dialog->isVisible());
            QVERIFY(!Fncts::DrapMenu);
            QVERIFY(appSettings().ReponseAlerte);
            // The button still works after the refusals, and it is what turns the answer to False.
            dialog->BoutonNon()->click();
        });
        winNouvPart(host).exec();
        QVERIFY(answerer.waitDone());
        QVERIFY(!appSettings().ReponseAlerte);
        QVERIFY(Fncts::DrapMenu);
    }

    // Top: 30 points below the main window's; left: centred on it, then
    // raised to 0, then lowered to keep the right edge on the first display,
    // the half dropped.
    void placement_data()
    {
        QTest::addColumn<QRect>("mainWindow");
        QTest::addColumn<int>("displayWidth");
        QTest::addColumn<QPoint>("topLeft");
        // Left is 100 + (266 - 260) / 2 = 103 and top is 200 + 30 = 230.
        QTest::newRow("centred") << QRect(100, 200, 266, 456) << 1440 << QPoint(103, 230);
        // (267 - 260) / 2 is 3.5, cut to 3, hence the same place as above.
        QTest::newRow("half dropped") << QRect(100, 200, 267, 456) << 1440 << QPoint(103, 230);
        QTest::newRow("left of the display") << QRect(-50, 200, 266, 456) << 1440 << QPoint(0, 230);
        // Centring gives 1403, but the right edge has to stay within 1440, so left becomes 1440 -
        // 260 = 1180.
        QTest::newRow("near the right edge") << QRect(1400, 200, 266, 456) << 1440 << QPoint(1180, 230);
        QTest::newRow("on another display") << QRect(2000, 300, 266, 456) << 1440 << QPoint(1180, 330);
        // 1177 + 3 is exactly 1180, the last position that needs no lowering.
        QTest::newRow("at the right edge") << QRect(1177, 0, 266, 456) << 1440 << QPoint(1180, 30);
        QTest::newRow("top not bounded") << QRect(10, -100, 266, 456) << 1440 << QPoint(13, -70);
        // The limit is 200 - 260 = -60. Lowering comes after raising to 0, so the right edge wins
        // and left ends up negative.
        QTest::newRow("display narrower than the dialog") << QRect(0, 0, 266, 456) << 200 << QPoint(-60, 30);
    }

    void placement()
    {
        QFETCH(QRect, mainWindow);
        QFETCH(int, displayWidth);
        QTEST(Placement::overMainWindow(mainWindow, 260, displayWidth), "topLeft");
    }

    // The open dialog stands where the rule puts it on this display.
    void placedOverTheMainWindow()
    {
        FakeDialogHost host(QRect(500, 50, 266, 456));
        // The expected place comes from the same function that placement() checks with fixed
        // numbers; this test only shows that the open dialog follows it.
        const QPoint expected = Placement::overMainWindow(host.window.geometry(), 260,
                                                          Placement::firstDisplay().width());
        QRect place;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            place = w->geometry();
            qobject_cast<WinNouvPart *>(w)->BoutonNon()->click();
        });
        winNouvPart(host).exec();
        QVERIFY(answerer.waitDone());
        QCOMPARE(place, QRect(expected, QSize(260, 188)));
    }

    // Every showing is a new dialog with its own pair of labels, without a
    // developer message; its activation brings nothing forward.
    void eachShowingIsANewDialog()
    {
        SeamRecorder seams;
        FakeDialogHost host;
        // A QPointer turns null when its object is deleted, which lets the test watch each dialog
        // go.
        QList<QPointer<WinNouvPart>> dialogs;
        for (int i = 0; i < 2; ++i) {
            // The first dialog may outlive exec() for a moment. The wait runs the event loop until
            // it is gone, so the second showing cannot meet it.
            if (i == 1)
                QTRY_VERIFY(!dialogs[0]);
            ModalAnswerer answerer;
            answerer.act([&](QWidget *w) {
                auto *dialog = qobject_cast<WinNouvPart *>(w);
                dialogs << dialog;
                QVERIFY(dialog->LabBlockUI(0) && dialog->LabBlockUI(1) && !dialog->LabBlockUI(2));
                QCOMPARE(dialog->LabBlockUI(1)->objectName(), QStringLiteral("LabBlockUI1"));
                QCOMPARE(dialog->LabBlockUI(1)->geometry(), QRect(0, 0, 16, 16));
                QVERIFY(dialog->LabBlockUI(1)->isHidden());
                // Asking again while the dialog is open gives the same object, not a second one.
                QCOMPARE(&winNouvPart(host), dialog);
                QApplication::setActiveWindow(dialog);
                dialog->BoutonOui()->click();
            });
            winNouvPart(host).exec();
            QVERIFY(answerer.waitDone());
        }
        QCOMPARE(dialogs.size(), 2);
        QTRY_VERIFY(!dialogs[0] && !dialogs[1]);
        QVERIFY(seams.messages.isEmpty());
        QCOMPARE(seams.beeps, 0);
    }
};

// The moc output is included just below because a Q_OBJECT class declared in a .cpp file needs it
// there to link.
KOLVENDA_TEST_MAIN(TestNewGameDialog)
#include "tst_newgamedialog.moc"
