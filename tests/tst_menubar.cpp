// The menu bar: its menus and items in order with their names, captions
// (code point by code point), shortcuts, roles and check-mark sets; the
// lookup of items by name and index; every command following the idle lock,
// through a shortcut as well as through a menu; the option check marks, the
// skin's backdrop and their repairs; the level's caption on the cover.
#include "GameBoard.h"
#include "SeamRecorder.h"
#include "TestMain.h"
#include "board/DragCanvas.h"
#include "dialogs/WinControle.h"
#include "imagery/CoverPicture.h"
#include "imagery/PictureResources.h"
#include "shell/WinMain.h"
#include "shell/menus/MenuItems.h"
#include "shell/menus/Menubar1.h"
#include "support/Globals.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

namespace {

// No role gives an empty field, which describe can trim. A role not listed shows by number: an
// item left at Qt's default, TextHeuristicRole, would read "role 1" and fail the comparison.
QString roleName(QAction::MenuRole role)
{
    switch (role) {
    case QAction::NoRole:
        return QString();
    case QAction::ApplicationSpecificRole:
        return QStringLiteral("application menu");
    case QAction::PreferencesRole:
        return QStringLiteral("preferences");
    case QAction::QuitRole:
        return QStringLiteral("quit");
    default:
        return QStringLiteral("role %1").arg(int(role));
    }
}

// One line per item: name, caption, shortcut, "checkable", role; a set's
// members indented under their sub-menu's header, with their index.
QStringList describe(const QMenu &menu, const QString &indent = QString())
{
    QStringList lines;
    for (const QAction *item : menu.actions()) {
        QStringList fields{item->objectName()};
        // Only items that carry data get an index after their name, as in OptionsSkin(4).
        if (item->data().isValid())
            fields.first() += QStringLiteral("(%1)").arg(item->data().toLongLong());
        // A separator shows as "-" in the caption's place, so its line still has two fields.
        fields << (item->isSeparator() ? QStringLiteral("-") : item->text())
               << item->shortcut().toString(QKeySequence::PortableText)
               << (item->isCheckable() ? QStringLiteral("checkable") : QString()) << roleName(item->menuRole());
        // Drops empty fields from the end but keeps name and caption. An empty field in the middle
        // stays: Quit reads "FichierQuitter|&Quit|Ctrl+Q||quit", the gap being the missing
        // "checkable".
        while (fields.size() > 2 && fields.last().isEmpty())
            fields.removeLast();
        lines << indent + fields.join(QLatin1Char('|'));
        // The sub-menu's lines follow directly after its header, two spaces further in.
        if (item->menu())
            lines << describe(*item->menu(), indent + QStringLiteral("  "));
    }
    return lines;
}

// The 40 commands that follow the idle lock, the sub-menu headers included.
QList<QAction *> commandItems()
{
    // The 21 items named here plus 2 + 8 + 3 + 6 from the loops make the 40. Names in Option
    // without an s are sub-menu headers; OptionsSfx, OptionsFacile and the like are items, and
    // those taking an index are members of a set.
    QList<QAction *> items{FichierNouvellePartie(), FichierNouvPartEssai(), FichierNouvPartPpap(), FichierOuvrirPartie(),
                           FichierEnregistrerPartie(), FichierCombPressPap(), EditEffEss(), EditCopiEss(), ApplePrefs(),
                           OptionPlateau(), OptionNbCouleurs(), OptionNiveau(), OptionsFacile(), OptionsSfx(),
                           OptionSkin(), OptionPawn(), OptionsControle(), OptionsVoirComb(), AideAide(),
                           AppleApropos(), AppleVMaJ()};
    for (qint64 i = 0; i < 2; ++i)
        items << OptionsPlateau(i);
    // Two sets of four share this loop, so their items alternate in the list. The order does not
    // matter to the callers, which count, search or walk through it.
    for (qint64 i = 0; i < 4; ++i)
        items << OptionsNbC(i) << OptionsPawn(i);
    for (qint64 i = 0; i < 3; ++i)
        items << OptionsNiveau(i);
    for (qint64 i = 0; i < 6; ++i)
        items << OptionsSkin(i);
    return items;
}

// What keeps the platform's enabling: the menus, the separators, Quit and
// Paste.
QList<QAction *> platformItems()
{
    // Found by subtraction: the named actions in the bar that commandItems lacks. A new command
    // not added to commandItems would land here and be expected to stay enabled while the program
    // is busy.
    QList<QAction *> items;
    for (QAction *item : menubar1().findChildren<QAction *>())
        if (!commandItems().contains(item) && !item->objectName().isEmpty())
            items << item;
    return items;
}

// Looks for the window below the main window. Finding none counts as not shown, just like a window
// that exists but is hidden.
bool controlWindowShown()
{
    const WinControle *window = winMain().findChild<WinControle *>();
    return window && window->isVisible();
}

} // namespace

// The slots share one application, main window, menu bar and set of Fncts flags, and run in the
// order declared. A test that closes the idle lock or sets OpEnCours therefore has to put it back
// before it ends.
class TestMenubar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Connects the items to their handlers once, before any test triggers one.
        app().bindMenuHandlers();
        WinMain &w = winMain();
        w.show();
        // Shortcuts need a window that can become active, so the tests wait until this one is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Start-up counts as finished and the program as idle: the state the later tests begin
        // from.
        Fncts::AinitProg = true;
        Fncts::DrapMenu = true;
    }

    void structure_data()
    {
        // The items column is written in the format of describe, with position as the menu's place
        // in the bar.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        // The separators' numbers are part of their names and do not follow their place in the
        // menu, so moving one changes the line order but not the name.
        QTest::newRow("File") << 0 << "FichMenu" << "Fichier"
                              << QStringList{"FichierNouvellePartie|Nouvelle partie\u2026|Ctrl+N",
                                             "FichierNouvPartEssai|Cr\u00e9er combinaison|Ctrl+Shift+N",
                                             "FichierNouvPartPpap|Coller combinaison",
                                             "FichierOuvrirPartie|Charger partie\u2026|Ctrl+O",
                                             "UntitledSeparator6|-",
                                             "FichierEnregistrerPartie|Enregistrer partie\u2026|Ctrl+S",
                                             "FichierCombPressPap|Copier combinaison",
                                             "UntitledSeparator5|-",
                                             "FichierQuitter|&Quit|Ctrl+Q||quit"};
        QTest::newRow("Edit") << 1 << "EditMenu" << "\u00c9dition"
                              << QStringList{"EditEffEss|Effacer l'essai en cours|Ctrl+Backspace",
                                             "EditCopiEss|Copier l'essai pr\u00e9c\u00e9dent|Ctrl+C",
                                             "UntitledSeparator0|-",
                                             "EditPaste|Coller texte|Ctrl+V",
                                             "UntitledSeparator3|-",
                                             "ApplePrefs|Pr\u00e9f\u00e9rences\u2026|Ctrl+,||preferences"};
        // The index in brackets is the one the handlers and lookups take, not the value chosen:
        // OptionsNbC(3) is 12 colours, OptionsPlateau(1) is 6 holes.
        QTest::newRow("Options") << 2 << "OptionsMenu" << "Options"
                                 << QStringList{"OptionPlateau|Plateau",
                                                "  OptionsPlateau(0)|4 trous||checkable",
                                                "  OptionsPlateau(1)|6 trous||checkable",
                                                "OptionNbCouleurs|Nombre de pions",
                                                "  OptionsNbC(0)|6||checkable",
                                                "  OptionsNbC(1)|8||checkable",
                                                "  OptionsNbC(2)|10||checkable",
                                                "  OptionsNbC(3)|12||checkable",
                                                "OptionNiveau|Niveau",
                                                "  OptionsNiveau(0)|D\u00e9butant||checkable",
                                                "  OptionsNiveau(1)|Normal||checkable",
                                                "  OptionsNiveau(2)|Expert||checkable",
                                                "OptionsFacile|Mode facile||checkable",
                                                "UntitledSeparator1|-",
                                                "OptionsSfx|Effets sonores|Ctrl+M|checkable",
                                                "OptionSkin|Habillage",
                                                "  OptionsSkin(0)|Gris||checkable",
                                                "  OptionsSkin(1)|Bleu||checkable",
                                                "  OptionsSkin(2)|Jaune||checkable",
                                                "  OptionsSkin(3)|Vert||checkable",
                                                "  OptionsSkin(4)|Rouge||checkable",
                                                "  OptionsSkin(5)|Violet||checkable",
                                                "OptionPawn|Pions",
                                                "  OptionsPawn(0)|Couleurs||checkable",
                                                "  OptionsPawn(1)|Lettres||checkable",
                                                "  OptionsPawn(2)|Symboles||checkable",
                                                "  OptionsPawn(3)|Toons||checkable",
                                                "UntitledSeparator2|-",
                                                "OptionsControle|Afficher Contr\u00f4le|Ctrl+J|checkable",
                                                "OptionsVoirComb|D\u00e9voiler combinaison|Ctrl+U"};
        // Three bars before the role mean that both the shortcut and "checkable" are empty.
        QTest::newRow("Help") << 3 << "AideMenu" << "Aide"
                              << QStringList{"AideAide|Aide Kolvenda|Ctrl+?",
                                             "UntitledSeparator7|-",
                                             "AppleApropos|\u00c0 propos de Kolvenda|||application menu",
                                             "UntitledSeparator|-|||application menu",
                                             "AppleVMaJ|V\u00e9rifier les mises \u00e0 jour\u2026|||application menu"};
    }

    void structure()
    {
        QFETCH(int, position);
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        const QList<QAction *> menus = menubar1().actions();
        QCOMPARE(menus.size(), 4);
        QAction *header = menus.at(position);
        QCOMPARE(header->objectName(), menu);
        QCOMPARE(header->text(), caption);
        QVERIFY(header->shortcut().isEmpty());
        // The lists are compared whole, so a changed caption, shortcut or role, a moved item or an
        // added one makes the row fail.
        QCOMPARE(describe(*header->menu()), items);
        // Looks at the menu's own items, not at those in sub-menus. Being unchecked holds at this
        // point because the tests that call MajMenuOptions, which sets the marks, come later.
        for (const QAction *item : header->menu()->actions())
            QVERIFY(item->isVisible() && !item->isChecked());
    }

    // Items by name anywhere in the bar, and by index within a set; the
    // main window looks them up in the same bar.
    void lookup()
    {
        QCOMPARE(OptionsNbC(3)->text(), QStringLiteral("12"));
        // An index outside the set gives a null pointer at either end, as does an unknown name
        // further down. Callers have to test before they use the result.
        QVERIFY(!OptionsNbC(4));
        QVERIFY(!OptionsNbC(-1));
        // Compares the pointers, so both lookups must return the same action and not two alike.
        QCOMPARE(winMain().OptionsNiveau(1), OptionsNiveau(1));
        QCOMPARE(OptionsNiveau(1)->text(), QStringLiteral("Normal"));
        QCOMPARE(winMain().menuBar(), &menubar1());
        QCOMPARE(Menus::item(QStringLiteral("OptionsSkin"), 4)->text(), QStringLiteral("Rouge"));
        QVERIFY(!Menus::item(QStringLiteral("NoSuchItem")));
        // Guards the helper itself: the other tests dereference its items without looking, and a
        // null one would crash them instead of failing.
        QCOMPARE(commandItems().size(), 40);
        QVERIFY(!commandItems().contains(nullptr));
    }

    // Every command follows the idle lock as soon as it changes; the menus,
    // the separators, Quit and Paste keep the platform's enabling.
    void enablingFollowsTheIdleLock()
    {
        // The assignment alone must disable the items; nothing is called in between to refresh
        // them.
        Fncts::DrapMenu = false;
        for (QAction *item : commandItems())
            QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
        for (QAction *item : platformItems())
            QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
        Fncts::DrapMenu = true;
        // With the lock open again both groups are enabled, which also leaves the bar ready for
        // the next test.
        for (QAction *item : commandItems() + platformItems())
            QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    }

    // A menu about to show takes its states from the lock again.
    void menuAboutToShowRefreshes()
    {
        Fncts::DrapMenu = false;
        // Enables one item by hand while the lock is closed. The mark of a working refresh is that
        // showing the menu disables it again.
        OptionsSfx()->setEnabled(true);
        QMenu *options = menubar1().findChild<QMenu *>(QStringLiteral("OptionsMenu"));
        // popup returns at once, where exec would block the test, so the next line has to wait for
        // the menu to appear.
        options->popup(QPoint(0, 0));
        QTRY_VERIFY(options->isVisible());
        QVERIFY(!OptionsSfx()->isEnabled());
        options->hide();
        Fncts::DrapMenu = true;
    }

    // A shortcut does nothing while the program is busy, and reaches its
    // command once idle, also from the floating control window. (The
    // commands themselves are tried with their dialogs in tst_gamecommands,
    // tst_optioncommands and tst_helpcommands.)
    void shortcutsFollowTheIdleLock_data()
    {
        // Key and modifiers travel as plain integers and are turned back into Qt's types at the
        // keyClick.
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+N") << "FichierNouvellePartie" << int(Qt::Key_N) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+N") << "FichierNouvPartEssai" << int(Qt::Key_N)
                                      << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+M") << "OptionsSfx" << int(Qt::Key_M) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+J") << "OptionsControle" << int(Qt::Key_J) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+U") << "OptionsVoirComb" << int(Qt::Key_U) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+C") << "EditCopiEss" << int(Qt::Key_C) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Backspace") << "EditEffEss" << int(Qt::Key_Backspace) << int(Qt::ControlModifier);
    }

    void shortcutsFollowTheIdleLock()
    {
        QFETCH(QString, item);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QAction *action = Menus::item(item);
        // A disabled action does not emit triggered, so the spy counts the shortcuts that got
        // through the lock.
        QSignalSpy chosen(action, &QAction::triggered);
        // Only the shortcut's reach is looked at here: the commands
        // themselves are refused, as they are while the board handles a
        // press.
        SeamRecorder seams;
        // With this set, a command that is reached refuses with a beep instead of opening its
        // dialog, which would hold up the test.
        app().OpEnCours = true;
        WinMain &w = winMain();
        w.activateWindow();
        // Activation happens through the window system and takes time. A key sent earlier could
        // miss the shortcut.
        QTRY_VERIFY(w.isActiveWindow());

        Fncts::DrapMenu = false;
        QTest::keyClick(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Nothing may be triggered while the lock is closed.
        QCOMPARE(chosen.size(), 0);

        Fncts::DrapMenu = true;
        QTest::keyClick(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(chosen.size(), 1);

        QWidget &tool = winControle();
        tool.activateWindow();
        QTRY_VERIFY(tool.isActiveWindow());
        QTest::keyClick(&tool, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The spy goes on counting, so 2 is one trigger from the main window and one from the
        // control window.
        QCOMPARE(chosen.size(), 2);
        // One beep for each of the two commands refused. The key pressed under the closed lock
        // stays silent, since it reached no handler.
        QCOMPARE(seams.beeps, 2);
        // The command refusal and the control window are undone here so that the next row starts
        // from the same state as the first.
        app().OpEnCours = false;
        tool.close();
        app().WinCtrlOpen = false;
    }

    // Choosing an item does not set its check mark: its handler does. The
    // current skin chosen again keeps its mark; a refused command leaves
    // the mark as it was.
    void choosingLeavesTheMarks()
    {
        SeamRecorder seams;
        prepareWinMain(4, 6, NivDebutant, false);
        // Brings the marks in line with the prepared game, so that the list taken next is a known
        // starting point.
        app().MajMenuOptions();
        const QList<bool> skins = marksOf(OptionsSkin, 6);
        // Qt flips a plain checkable action when it is triggered, which would clear the mark of
        // the skin in use. An unchanged list shows that this does not last.
        OptionsSkin(winMain().NoSkin)->trigger();
        QCOMPARE(marksOf(OptionsSkin, 6), skins);
        // From here commands are refused, so the sound item may not keep a flipped mark either.
        app().OpEnCours = true;
        const bool sounds = OptionsSfx()->isChecked();
        OptionsSfx()->trigger();
        QCOMPARE(OptionsSfx()->isChecked(), sounds);
        app().OpEnCours = false;
        // The single beep belongs to the refused sound command; choosing the current skin again
        // makes none.
        QCOMPARE(seams.beeps, 1);
    }

    // A handler whose item is disabled does nothing and reports the command
    // handled; a set's handler reads the item of its own index.
    void handlersKeepTheContract()
    {
        SeamRecorder seams;
        WinMain &w = prepareWinMain(4, 6, NivDebutant, false);
        Fncts::DrapMenu = false;
        // The handler is called directly, past the menu, and must look at its item's state itself.
        // Returning true tells the caller that the command has been dealt with, even though
        // nothing was done.
        QVERIFY(app()._OptionsSfx_Action());
        QVERIFY(app()._OptionsNbC_Action(3));
        QCOMPARE(w.NbCouleurs, qint16(6));
        Fncts::DrapMenu = true;
        // The set has indexes 0 to 3, so 4 finds no item. The result is the same as for a disabled
        // one: true, with the 6 colours unchanged.
        QVERIFY(app()._OptionsNbC_Action(4));
        QCOMPARE(w.NbCouleurs, qint16(6));
        // Index 3 is the item captioned 12, and now that it is enabled the number of colours goes
        // from 6 to 12.
        QVERIFY(app()._OptionsNbC_Action(3));
        QCOMPARE(w.NbCouleurs, qint16(12));
        // Stops the timer so that it does not run on into the tests that follow.
        w.TimerDoEv()->stop();
        // Leaves the lock open for the next test, whatever the handler did to it.
        Fncts::DrapMenu = true;
    }

    void checkMarks_data()
    {
        // Each row gives settings, then the messages and beeps that MajMenuOptions should produce,
        // then the board values it should leave behind.
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("easy");
        QTest::addColumn<bool>("sounds");
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("pawns");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QList<int>>("repaired"); // holes, colours, level
        QTest::newRow("valid") << 6 << 10 << 2 << true << false << 3 << 2 << QStringList() << 0
                               << QList<int>{6, 10, 2};
        // A number of holes that is not offered falls back to 4. In the same way colours fall back
        // to 6 and the level to 0 in the rows below, each with a message but no beep.
        QTest::newRow("5 holes") << 5 << 8 << 1 << false << true << 0 << 0
                                 << QStringList{"Error ! Please contact the authors.\nMajMenuOptions, NbTrous = 5"} << 0
                                 << QList<int>{4, 8, 1};
        QTest::newRow("7 colours") << 4 << 7 << 1 << false << true << 0 << 0
                                   << QStringList{"Error ! Please contact the authors.\nMajMenuOptions, NbCouleurs = 7"}
                                   << 0 << QList<int>{4, 6, 1};
        QTest::newRow("level -1") << 4 << 6 << -1 << false << true << 0 << 0
                                  << QStringList{"Error ! Please contact the authors.\nMajMenuOptions, NoNiveau = -1"}
                                  << 0 << QList<int>{4, 6, 0};
        QTest::newRow("level 3") << 4 << 6 << 3 << false << true << 0 << 0
                                 << QStringList{"Error ! Please contact the authors.\nMajMenuOptions, NoNiveau = 3"} << 0
                                 << QList<int>{4, 6, 0};
        // A pawn set beyond 3 is neither reported nor repaired: it stays 4 and simply leaves the
        // four pawn items unmarked.
        QTest::newRow("pawn set 4") << 4 << 6 << 0 << false << true << 0 << 4 << QStringList() << 0
                                    << QList<int>{4, 6, 0};
        // A bad skin is reported by ChargerSkin, with a beep. DerFonds = 5 in the message matches
        // the highest skin index the menu has.
        QTest::newRow("skin 6") << 4 << 6 << 0 << false << true << 6 << 0
                                << QStringList{"Error ! Please contact the authors.\nChargerSkin, Which Skin ?\n"
                                               "NoSkin = 6\nDerFonds = 5"}
                                << 1 << QList<int>{4, 6, 0};
        // The messages come in the order holes, colours, level, skin. There is one beep for the
        // four of them, because just the skin's message beeps.
        QTest::newRow("every value bad") << 0 << 0 << 9 << false << true << -1 << 0
                                         << QStringList{"Error ! Please contact the authors.\nMajMenuOptions, NbTrous = 0",
                                                        "Error ! Please contact the authors.\nMajMenuOptions, NbCouleurs = 0",
                                                        "Error ! Please contact the authors.\nMajMenuOptions, NoNiveau = 9",
                                                        "Error ! Please contact the authors.\nChargerSkin, Which Skin ?\n"
                                                        "NoSkin = -1\nDerFonds = 5"}
                                         << 1 << QList<int>{4, 6, 0};
    }

    // The marks follow the game and the settings, each bad board setting
    // repaired after its message; a bad skin keeps the backdrop it had.
    void checkMarks()
    {
        QFETCH(int, holes);
        QFETCH(int, colours);
        QFETCH(int, level);
        QFETCH(bool, easy);
        QFETCH(bool, sounds);
        QFETCH(int, skin);
        QFETCH(int, pawns);
        QFETCH(QStringList, messages);
        QFETCH(int, beeps);
        QFETCH(QList<int>, repaired);
        WinMain &w = prepareWinMain(holes, colours, level, easy);
        app().Sfx = sounds;
        w.NoTypPawn = qint8(pawns);
        // A known backdrop is put in place first, so that a bad skin can be seen to have left it
        // alone.
        w.CanvPlateau()->setBackdrop(Pictures::FondVert());
        w.NoSkin = qint8(skin);
        // Created after the preparation, so that the messages and beeps counted are those of
        // MajMenuOptions.
        SeamRecorder seams;

        app().MajMenuOptions();
        QCOMPARE(seams.messages, messages);
        QCOMPARE(seams.beeps, beeps);
        QCOMPARE((QList<int>{w.NbTrous, w.NbCouleurs, w.NoNiveau}), repaired);
        // The marks are compared with the repaired values, not the ones given: with 5 holes the
        // item for 4 ends up marked.
        QCOMPARE(marksOf(OptionsPlateau, 2), (QList<bool>{repaired[0] == 4, repaired[0] == 6}));
        QCOMPARE(marksOf(OptionsNbC, 4), (QList<bool>{repaired[1] == 6, repaired[1] == 8, repaired[1] == 10,
                                                         repaired[1] == 12}));
        QCOMPARE(marksOf(OptionsNiveau, 3), (QList<bool>{repaired[2] == 0, repaired[2] == 1, repaired[2] == 2}));
        QCOMPARE(OptionsFacile()->isChecked(), easy);
        QCOMPARE(OptionsSfx()->isChecked(), sounds);
        QCOMPARE(marksOf(OptionsPawn, 4), (QList<bool>{pawns == 0, pawns == 1, pawns == 2, pawns == 3}));
        QCOMPARE(w.NoTypPawn, qint8(pawns));
        QCOMPARE(marksOf(OptionsSkin, 6), (QList<bool>{skin == 0, skin == 1, skin == 2, skin == 3, skin == 4, skin == 5}));
        // Unlike the board settings, a bad skin number is kept as it is, and no skin item is
        // marked for it.
        QCOMPARE(w.NoSkin, qint8(skin));
        // Indexed by skin number, so the order must be that of the OptionsSkin items: grey, blue,
        // yellow, green, red, violet.
        const PictureRef backdrops[] = {Pictures::FondGris(), Pictures::FondBleu(), Pictures::FondJaune(),
                                        Pictures::FondVert(), Pictures::FondRouge(), Pictures::FondViolet()};
        QCOMPARE(w.CanvPlateau()->backdrop(), skin >= 0 && skin <= 5 ? backdrops[skin] : Pictures::FondVert());

        // A second time with the values now valid changes nothing.
        const QList<bool> marks = marksOf(OptionsNbC, 4) + marksOf(OptionsSkin, 6);
        // The messages of the first pass are cleared so that the count below covers the second
        // pass alone.
        seams.messages.clear();
        app().MajMenuOptions();
        QCOMPARE(marksOf(OptionsNbC, 4) + marksOf(OptionsSkin, 6), marks);
        // The board values were repaired in the first pass and are now silent, but a bad skin was
        // not and complains again. The row with every value bad thus goes from four messages to
        // one.
        QCOMPARE(seams.messages.size(), skin >= 0 && skin <= 5 ? 0 : 1);
    }

    // Once start-up has finished, the control window is opened or closed to
    // match the setting, as its menu item's check mark tells it is shown.
    void controlWindowFollowsTheSetting()
    {
        SeamRecorder seams;
        prepareWinMain(4, 6, NivDebutant, false);
        // With start-up marked as unfinished, the setting asks for the window but nothing may open
        // yet.
        Fncts::AinitProg = false;
        app().WinCtrlOpen = true;
        app().MajMenuOptions();
        QVERIFY(!controlWindowShown());

        // Same setting, start-up finished: the same call now opens the window.
        Fncts::AinitProg = true;
        app().MajMenuOptions();
        QVERIFY(controlWindowShown());

        app().WinCtrlOpen = false;
        // The mark is what tells MajMenuOptions that the window is shown, so it is set by hand to
        // make sure there is a difference from the setting to act on.
        OptionsControle()->setChecked(true);
        app().MajMenuOptions();
        QVERIFY(!controlWindowShown());
        // Clears the mark set by hand, now that the window is closed.
        OptionsControle()->setChecked(false);
    }

    // The cover names the level by its menu item's caption.
    void coverCaptionIsTheLevelItem()
    {
        // Easy mode is on, so the cover must also carry " - Mode facile" after the level's name.
        WinMain &w = prepareWinMain(4, 6, NivNormal, true);
        QAction *item = OptionsNiveau(NivNormal);
        // A caption the program does not use itself: it can reach the cover only by being read
        // from the item.
        item->setText(QStringLiteral("Interm\u00e9diaire"));
        const QImage cover = w.CreerCapot()->representation(0);
        // Drawn directly with the expected words, for the same skin and screen resolution, so that
        // the two images can be compared pixel by pixel.
        const QImage expected =
            Pictures::CoverPicture(w.NoSkin, QStringLiteral("Interm\u00e9diaire - Mode facile"), app().EcrFdpi)
                ->representation(0);
        // Put back before the comparisons, because a failing QCOMPARE leaves the function at once
        // and would otherwise leave the altered caption to whatever runs next.
        item->setText(QStringLiteral("Normal"));
        QCOMPARE(cover, expected);
        // A cover made with the old caption must look different. Without this, covers that left
        // out the caption altogether would pass the comparison above.
        QVERIFY(cover != w.CreerCapot()->representation(0));
    }
};

KOLVENDA_TEST_MAIN(TestMenubar)
#include "tst_menubar.moc"
