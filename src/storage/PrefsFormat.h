#pragma once
// The text format of the preferences file and of saved games: key lines
// "key :@: value", then "Positions Pions :@: True" and 16 rows. The keys,
// the value forms and the constants of the flag scheme.
#include "game/GameState.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

namespace Prefs {

inline constexpr QLatin1String Separator(" :@: ");
inline constexpr QChar ListSeparator(u'\t');

// The key lines, in written order.
enum class Key {
    DateLaunch,
    AutoCheckUpdate,
    VolSon,
    FenetreWinMain,
    FenetreCtrlOuv,
    CouleurFenetreControle,
    FichierPartie,
    CouleurPionLettre,
    CouleurPionSymbole,
    NbTrous,
    NbCouleurs,
    NoNiveau,
    ModeFacile,
    CouleursPions,
    OptionSons,
    NoSkin,
    NoPawn,
    NoCoup,
    PartieGagnee,
    PartiePerdue,
    JoueurATriche,
    CombinaisonVue,
    CoordPionsPioche,
    CasesChecked,
    Combinaison,
    PositionsPions,
    Unknown,
};

inline constexpr std::array<QLatin1String, int(Key::Unknown)> KeyNames{
    QLatin1String("Date Launch"),
    QLatin1String("Auto Check Update"),
    QLatin1String("Vol Son"),
    QLatin1String("Fenetre WinMain"),
    QLatin1String("Fenetre Ctrl Ouv"),
    QLatin1String("Couleur Fenetre Controle"),
    QLatin1String("Fichier Partie"),
    QLatin1String("Couleur Pion Lettre"),
    QLatin1String("Couleur Pion Symbole"),
    QLatin1String("Nb Trous"),
    QLatin1String("Nb Couleurs"),
    QLatin1String("No Niveau"),
    QLatin1String("Mode Facile"),
    QLatin1String("Couleurs Pions"),
    QLatin1String("Option Sons"),
    QLatin1String("No Skin"),
    QLatin1String("No Pawn"),
    QLatin1String("No Coup"),
    QLatin1String("Partie Gagnee"),
    QLatin1String("Partie Perdue"),
    QLatin1String("Joueur a Triche"),
    QLatin1String("Combinaison Vue"),
    QLatin1String("Coord Pions Pioche"),
    QLatin1String("Cases Checked"),
    QLatin1String("Combinaison"),
    QLatin1String("Positions Pions"),
};

inline QLatin1String nameOf(Key key)
{
    return KeyNames.at(std::size_t(key));
}

// A line older versions wrote: whether controls show their tooltips.
inline constexpr QLatin1String LegacyHelpTagPrefix("Afficher HelpTag :@: ");

// The date-time form of "Date Launch", in local time.
inline constexpr QLatin1String DateTimeFormat("yyyy-MM-dd HH:mm:ss");

// The flag scheme: a flag is the scrambled "Date Launch" text or the
// writer's own timestamp, which no launch can have. Without a "Date Launch"
// line, the preferences reader compares with a reference that neither
// could be.
inline constexpr QLatin1String WriterTimestamp("1900-01-01 00:00:00");
inline constexpr QLatin1String ReaderReference("1900-01-02 00:00:00");

// Rows of the position block, and the values a row holds.
inline constexpr int RowFields = 12;
inline constexpr int SecretFields = 6;
inline constexpr int ColourFields = 12;

// The key a line's key names, compared ignoring case.
Key keyOf(QStringView name);

// Cuts a line at the first separator; false when it has none.
bool splitKeyLine(const QString &line, QString &key, QString &value);

// "True" ignoring case and the blanks around it; anything else is False.
bool readBoolean(QStringView value);

// The number the value starts with (after blanks, with an optional sign),
// its fraction dropped; 0 when it starts with none. Beyond 18 digits the
// value stays at the largest it reached.
qint64 readInteger(QStringView value);

// Kept to the low 8 or 16 bits, as a narrower integer holds it.
qint8 narrow8(qint64 value);
qint16 narrow16(qint64 value);

// The fields of a list cut at each `separator`; none for the empty text.
QStringList fieldsOf(const QString &value, QChar separator = ListSeparator);

// Numbers in decimal joined by TAB, as rows and lists are written.
template <typename Values>
QString joined(const Values &values)
{
    QStringList texts;
    for (auto v : values)
        texts << QString::number(v);
    return texts.join(ListSeparator);
}

// Field n (from 1) of a text cut at `separator`; empty beyond the last.
QString fieldOf(const QString &value, QChar separator, int n);

// The highest value of a pawn (a colour) in a try or a secret.
inline constexpr int HighestColour = 11;

// Values of a try, a secret or pegs read from outside, as numbers the board
// can show: `count` fields from `from`, each PosHorsJeu..`highest` (pawns:
// HighestColour, pegs: FicheNoire). False, `into` untouched, when a field is
// out of range.
bool readValues(const QStringList &fields, qsizetype from, int count, int highest, qint8 *into);

} // namespace Prefs
