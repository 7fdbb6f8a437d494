#include "PrefsWriter.h"
#include "CoDec.h"
#include "FileReplacement.h"
#include "PrefsFormat.h"
#include "ScramblerKeys.h"
#include "game/GameState.h"
#include "support/AppSettings.h"
#include "support/Conversions.h"
#include "support/FileItems.h"

namespace {

QString scrambled(const QString &plain, const char *key)
{
    return Fncts::CoDec(plain, QLatin1String(key), true, 1);
}

// The last game document, as long as it exists. A line break in its name
// would cut the line in two, so such a name is not kept: it only chooses
// where the file dialogs open.
QString gameFileText(const QFileInfo &file)
{
    if (!Fncts::PasNil_Existe_Alias(file, false))
        return {};
    const QString path = Fncts::AbsPath_f(file, true);
    if (path.contains(u'\n') || path.contains(u'\r'))
        return {};
    return path;
}

} // namespace

namespace Prefs {

QByteArray fileText(const AppSettings &settings, const GameState &game, qint16 volume, const QRect &window,
                    const QStringList &reservePlaces)
{
    QString text;
    auto line = [&text](Key key, const QString &value) {
        text += nameOf(key) + Separator + value + u'\n';
    };
    auto boolean = [](bool value) { return Fncts::MyCstr(value, 0); };

    // The launch time, once: the flags below are its scrambled text or the
    // writer's timestamp.
    const QString launch = settings.DateDuJour.toLocalTime().toString(DateTimeFormat);
    auto flag = [&launch](bool writtenAsLaunch) { return writtenAsLaunch ? launch : QString(WriterTimestamp); };

    line(Key::DateLaunch, launch);
    line(Key::AutoCheckUpdate, boolean(settings.AutoCheckUpdt));
    line(Key::VolSon, QString::number(volume));
    line(Key::FenetreWinMain, QStringLiteral("%1,%2,%3,%4")
                                  .arg(window.left())
                                  .arg(window.top())
                                  .arg(window.width())
                                  .arg(window.height()));
    line(Key::FenetreCtrlOuv, boolean(settings.WinCtrlOpen));
    line(Key::CouleurFenetreControle, Fncts::ColConvEcrire(settings.CoulFondFctrl));
    line(Key::FichierPartie, gameFileText(settings.FichPartie));
    line(Key::CouleurPionLettre, QString::number(settings.CoulLettr));
    line(Key::CouleurPionSymbole, QString::number(settings.CoulSymb));
    line(Key::NbTrous, QString::number(game.NbTrous));
    line(Key::NbCouleurs, QString::number(game.NbCouleurs));
    line(Key::NoNiveau, QString::number(game.NoNiveau));
    line(Key::ModeFacile, boolean(game.ModeFacile));
    line(Key::CouleursPions, Prefs::joined(game.CoulPions));
    line(Key::OptionSons, boolean(settings.Sfx));
    line(Key::NoSkin, QString::number(game.NoSkin));
    line(Key::NoPawn, QString::number(game.NoTypPawn));
    line(Key::NoCoup, QString::number(game.NoCoup));
    line(Key::PartieGagnee, scrambled(flag(game.Gagne), Scrambler::KeyPartieGagnee));
    line(Key::PartiePerdue, scrambled(flag(!game.Perdu), Scrambler::KeyPartiePerdue));
    line(Key::JoueurATriche, scrambled(flag(!game.JoueurAtriche), Scrambler::KeyJoueurATriche));
    line(Key::CombinaisonVue, scrambled(flag(!game.CombVue), Scrambler::KeyCombinaisonVue));
    line(Key::CoordPionsPioche, reservePlaces.join(ListSeparator));
    line(Key::CasesChecked, Fncts::TransfTabDrapTxt(game.CasesChecked, 5, QString(ListSeparator)));
    line(Key::Combinaison, scrambled(Prefs::joined(game.Combinaison), Scrambler::KeyCombinaison));
    line(Key::PositionsPions, boolean(true));
    for (int r = 0; r < RowCount; ++r)
        text += Prefs::joined(game.Essai.row(r)) + ListSeparator + Prefs::joined(game.EssaiReponse.row(r)) + u'\n';
    return text.toUtf8();
}

bool writeFile(const QString &path, const QByteArray &text)
{
    return FileReplacement::replace(path, text);
}

} // namespace Prefs
