/*
 * Builds the menu bar from lists of entries and finds its actions again by name. Each build method
 * describes one menu as a list of Entry values; addEntries turns them into actions, and setUp
 * gives each its object name, role and shortcut. That object name is the key Menus::item searches
 * by; members of a set share one name and differ by the index kept in their data. Captions become
 * text while the bar is built, so the translation must be installed before the first call of
 * menubar1().
 */
#include "Menubar1.h"
#include "support/Localisation.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

using Caption = QString (*)();

// Where an item belongs on a platform with an application menu; here it
// only sets the action's role, which Linux desktops leave alone.
enum class Kind { Plain, ApplicationMenu, Preferences, Quit };

// One row of a menu. addEntries tells the three sorts apart by content: the caption "-" is a
// separator, a filled setName a sub-menu, and anything else a plain item.
struct Entry
{
    QString name;
    Kind kind = Kind::Plain;
    QString caption;              // "-": a separator
    QKeySequence shortcut;
    bool checkable = false;       // it carries a check mark
    QList<Caption> set;           // a sub-menu header: the captions of its members
    // The object name that the members share, while `name` goes to the header: OptionPlateau is
    // the header, OptionsPlateau its members.
    QString setName;
};

QKeySequence ctrl(int key)
{
    return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(key)));
}

// The kind is Plain here; a caller that needs another role changes it on the returned entry before
// adding it, as is done for Quit.
Entry plain(const char *name, Caption caption, QKeySequence shortcut = {}, bool checkable = false)
{
    return Entry{QString::fromLatin1(name), Kind::Plain, caption(), shortcut, checkable, {}, {}};
}

Entry separator(const char *name, Kind kind = Kind::Plain)
{
    return Entry{QString::fromLatin1(name), kind, QStringLiteral("-"), {}, false, {}, {}};
}

// The members' captions stay functions until addEntries calls them. Their order in the list gives
// each member its index.
Entry subMenu(const char *name, Caption caption, const char *setName, QList<Caption> members)
{
    return Entry{QString::fromLatin1(name), Kind::Plain, caption(), {}, false, std::move(members),
                 QString::fromLatin1(setName)};
}

// Plain maps to NoRole rather than being left at Qt's default, under which Qt may guess a role
// from the item's text and move it on macOS.
QAction::MenuRole roleOf(Kind kind)
{
    switch (kind) {
    case Kind::ApplicationMenu:
        return QAction::ApplicationSpecificRole;
    case Kind::Preferences:
        return QAction::PreferencesRole;
    case Kind::Quit:
        return QAction::QuitRole;
    case Kind::Plain:
        break;
    }
    return QAction::NoRole;
}

// Shortcuts work in every window of the program, the floating control
// window included; a modal dialog still holds them back.
void setUp(QAction *action, const QString &name, Kind kind, const QKeySequence &shortcut, bool checkable)
{
    action->setObjectName(name);
    action->setMenuRole(roleOf(kind));
    action->setVisible(true);
    action->setCheckable(checkable);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::ApplicationShortcut);
}

QMenu *newMenu(QMenuBar &bar, const char *name, const QString &caption)
{
    QMenu *menu = bar.addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    // Menus::item searches for actions only, so the name on the menu itself would not be found;
    // its action needs the name too.
    menu->menuAction()->setObjectName(menu->objectName());
    return menu;
}

void addEntries(QMenu *menu, const QList<Entry> &entries)
{
    for (const Entry &e : entries) {
        if (e.caption == QLatin1String("-")) {
            QAction *action = menu->addSeparator();
            setUp(action, e.name, e.kind, {}, false);
        } else if (!e.setName.isEmpty()) {
            QMenu *sub = menu->addMenu(e.caption);
            sub->setObjectName(e.name);
            // The header's action is what OptionPlateau() and its like return, so it is named as
            // well as the sub-menu.
            setUp(sub->menuAction(), e.name, e.kind, {}, false);
            for (qsizetype i = 0; i < e.set.size(); ++i) {
                QAction *member = sub->addAction(e.set.at(i)());
                // Members are checkable but in no action group: a click toggles the clicked one
                // alone, and Menus::checkOnly is what clears the others.
                setUp(member, e.setName, Kind::Plain, {}, true);
                // The position is the member's index: in OptionsNbC the third caption,
                // Menu_OptionsNbC10, gets 2, and OptionsNbC(2) finds it.
                member->setData(qint64(i));
            }
        } else {
            QAction *action = menu->addAction(e.caption);
            setUp(action, e.name, e.kind, e.shortcut, e.checkable);
        }
    }
}

} // namespace

Menubar1::Menubar1()
{
    setObjectName(QStringLiteral("Menubar1"));
    // The File menu must exist before the connection below, which finds FichierQuitter by name.
    // The search goes through this object, not Menus::item: that would call menubar1() again while
    // its static is still being initialised.
    buildFichMenu();
    buildEditMenu();
    buildOptionsMenu();
    buildAideMenu();
    // The platform's Quit: the application's quit request, which the main
    // window's quit sequence answers.
    connect(findChild<QAction *>(QStringLiteral("FichierQuitter")), &QAction::triggered, qApp,
            &QCoreApplication::quit);
}

void Menubar1::buildFichMenu()
{
    using namespace Localisation;
    Entry quit = plain("FichierQuitter", [] { return QStringLiteral("&Quit"); }, ctrl(Qt::Key_Q));
    quit.kind = Kind::Quit;
    addEntries(newMenu(*this, "FichMenu", Menu_Fichier()),
               {plain("FichierNouvellePartie", Menu_FichierNouvellePartie, ctrl(Qt::Key_N)),
                plain("FichierNouvPartEssai", Menu_FichierNouvPartEssai,
                      QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_N))),
                plain("FichierNouvPartPpap", Menu_FichierNouvPartPap),
                plain("FichierOuvrirPartie", Menu_FichierChargerPartie, ctrl(Qt::Key_O)),
                separator("UntitledSeparator6"),
                plain("FichierEnregistrerPartie", Menu_FichierSauverPartie, ctrl(Qt::Key_S)),
                plain("FichierCombPressPap", Menu_FichierCombPressPap),
                separator("UntitledSeparator5"),
                quit});
}

void Menubar1::buildEditMenu()
{
    using namespace Localisation;
    Entry preferences = plain("ApplePrefs", Menu_Preferences, ctrl(Qt::Key_Comma));
    preferences.kind = Kind::Preferences;
    addEntries(newMenu(*this, "EditMenu", Menu_Edit()),
               {plain("EditEffEss", Menu_EditEffEss, ctrl(Qt::Key_Backspace)),
                plain("EditCopiEss", Menu_EditCopiEss, ctrl(Qt::Key_C)),
                separator("UntitledSeparator0"),
                plain("EditPaste", Menu_EditPasteTxt, ctrl(Qt::Key_V)),
                separator("UntitledSeparator3"),
                preferences});
}

void Menubar1::buildOptionsMenu()
{
    using namespace Localisation;
    // The order of captions in a set is part of the handlers' contract: the board settings use the
    // index to pick from HoleCounts, ColourCounts and Levels, so moving a caption means moving its
    // value too.
    addEntries(newMenu(*this, "OptionsMenu", Menu_Options()),
               {subMenu("OptionPlateau", Menu_OptPlateau, "OptionsPlateau", {Menu_OptPlat4trous, Menu_OptPlat6trous}),
                subMenu("OptionNbCouleurs", Menu_OptNbPions, "OptionsNbC",
                        {Menu_OptionsNbC6, Menu_OptionsNbC8, Menu_OptionsNbC10, Menu_OptionsNbC12}),
                subMenu("OptionNiveau", Menu_OptNiveau, "OptionsNiveau",
                        {Menu_OptNivDebutant, Menu_OptNivNormal, Menu_OptNivExpert}),
                plain("OptionsFacile", Menu_OptFacile, {}, true),
                separator("UntitledSeparator1"),
                plain("OptionsSfx", Menu_OptSfx, ctrl(Qt::Key_M), true),
                subMenu("OptionSkin", Menu_OptSkin, "OptionsSkin",
                        {Menu_OptSknGris, Menu_OptSknBleu, Menu_OptSknJaune, Menu_OptSknVert, Menu_OptSknRouge,
                         Menu_OptSknViolet}),
                subMenu("OptionPawn", Menu_OptPawn, "OptionsPawn",
                        {Menu_OptPwnCoul, Menu_OptPwnLettr, Menu_OptPwnSymb, Menu_OptPwnToons}),
                separator("UntitledSeparator2"),
                plain("OptionsControle", Menu_OptControle, ctrl(Qt::Key_J), true),
                plain("OptionsVoirComb", Menu_OptVoirComb, ctrl(Qt::Key_U))});
}

void Menubar1::buildAideMenu()
{
    using namespace Localisation;
    Entry about = plain("AppleApropos", Menu_AppleApropos);
    about.kind = Kind::ApplicationMenu;
    Entry update = plain("AppleVMaJ", Menu_AppleVMaJ);
    update.kind = Kind::ApplicationMenu;
    addEntries(newMenu(*this, "AideMenu", Menu_Aide()),
               {plain("AideAide", Menu_AideAide, ctrl(Qt::Key_Question)),
                separator("UntitledSeparator7"),
                about,
                separator("UntitledSeparator", Kind::ApplicationMenu),
                update});
}

// The bar is a widget, so the application object must exist before the first call. It is held by
// pointer because a static object would be destroyed only at program exit, after its parent may
// already have deleted it.
Menubar1 &menubar1()
{
    // Owned by the main window once it shows the bar.
    static Menubar1 *bar = new Menubar1;
    return *bar;
}

namespace Menus {

// Given a set's name, this returns just one of its members; the overload with an index picks a
// particular one.
QAction *item(const QString &name)
{
    const QList<QAction *> found = menubar1().findChildren<QAction *>(name);
    return found.isEmpty() ? nullptr : found.first();
}

QAction *item(const QString &name, qint64 index)
{
    // The data must be valid before it is compared, as an action without data would read as 0 and
    // pass for the first member: item("OptionsSfx", 0) gives null.
    for (QAction *action : menubar1().findChildren<QAction *>(name))
        if (action->data().isValid() && action->data().toLongLong() == index)
            return action;
    return nullptr;
}

// True also means the item exists, which lets a handler such as _OptionsFacile_Action call
// setChecked on it afterwards without a null test.
bool isEnabled(const QAction *item)
{
    return item && item->isEnabled();
}

} // namespace Menus
