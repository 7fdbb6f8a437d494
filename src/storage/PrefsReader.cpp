#include "PrefsReader.h"
#include "CoDec.h"
#include "GameValues.h"
#include "PrefsFormat.h"
#include "ScramblerKeys.h"
#include "game/BoardFit.h"
#include "game/BoardSettings.h"
#include "game/GameState.h"
#include "support/AppSettings.h"
#include "support/Conversions.h"
#include "support/FileItems.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace {

// The letter and symbol pawns also take 12: each pawn its own colour.
constexpr int EachOwnColour = 12;

bool isWellFormedUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

QString lineText(QByteArrayView bytes)
{
    if (isWellFormedUtf8(bytes))
        return QString::fromUtf8(bytes);
    return Fncts::NettoiBadEncod(bytes.toByteArray(), QStringConverter::Utf8);
}

QString unscrambled(const QString &text, const char *key)
{
    return Fncts::CoDec(text, QLatin1String(key), false, 1);
}

// A row of tries and pegs, when it fits `board`.
bool readRow(const QString &line, const GameState &board, Row &essai, Row &reponse)
{
    const QStringList fields = Prefs::fieldsOf(line);
    if (fields.size() != Prefs::RowFields)
        return false;
    Row e{};
    Row r{};
    if (!Prefs::readValues(fields, 0, PositionCount, Prefs::HighestColour, e.data())
        || !Prefs::readValues(fields, PositionCount, PositionCount, FicheNoire, r.data())
        || !tryFitsBoard(board, e) || !pegsFitBoard(board, r))
        return false;
    essai = e;
    reponse = r;
    return true;
}

// The texts held until every key line has been read.
struct HeldTexts
{
    QString reference;
    QString gagnee, perdue, triche, vue, combinaison;
};

void applyDefaults(bool DrapPrefs, const QStringList &lines, Prefs::Reading &reading, HeldTexts &held,
                   AppSettings &settings, GameState &game)
{
    if (DrapPrefs) {
        for (const QString &line : lines) {
            if (line.startsWith(Prefs::LegacyHelpTagPrefix, Qt::CaseInsensitive)) {
                reading.helpTags = Prefs::readBoolean(QStringView(line).mid(Prefs::LegacyHelpTagPrefix.size()));
                break;
            }
        }
        held.reference = Prefs::ReaderReference;
        settings.DateDerLaunch = Fncts::MemeDate(settings.DateDuJour);
        settings.AutoCheckUpdt = false;
        settings.WinCtrlOpen = false;
        settings.CoulFondFctrl = QColor(0xCC, 0xCC, 0xCC);
        settings.CoulLettr = 0;
        settings.CoulSymb = 1;
        game.NbTrous = 4;
        game.NbCouleurs = 6;
        game.NoNiveau = NivDebutant;
        game.ModeFacile = false;
        settings.Sfx = true;
        game.NoSkin = SknGris;
        game.NoTypPawn = PwnCoul;
    }
    game.NoCoup = 0;
    game.Gagne = false;
    game.Perdu = true;
    game.JoueurAtriche = false;
    game.CombVue = false;
    game.CasesChecked.fill(false);
}

// One key line. Returns true for "Positions Pions", which ends the key lines.
bool applyKeyLine(Prefs::Key key, const QString &value, bool DrapPrefs, Prefs::Reading &reading,
                  HeldTexts &held, AppSettings &settings, GameState &game,
                  const Prefs::FilledReserveList &filledReserveList)
{
    using Prefs::Key;
    const auto integer = [&value] { return Prefs::readInteger(value); };
    switch (key) {
    case Key::DateLaunch:
        held.reference = value;
        if (DrapPrefs) {
            const QDateTime date = QDateTime::fromString(value, Prefs::DateTimeFormat);
            if (date.isValid())
                settings.DateDerLaunch = date;
        }
        return false;
    case Key::NbTrous:
        game.NbTrous = Prefs::narrow16(integer());
        return false;
    case Key::NbCouleurs:
        game.NbCouleurs = Prefs::narrow16(integer());
        return false;
    case Key::NoNiveau:
        game.NoNiveau = Prefs::narrow16(integer());
        return false;
    case Key::ModeFacile:
        game.ModeFacile = Prefs::readBoolean(value);
        return false;
    case Key::CouleursPions: {
        const QStringList fields = Prefs::fieldsOf(value);
        if (fields.size() == Prefs::ColourFields) {
            for (int k = 0; k < Prefs::ColourFields; ++k)
                game.CoulPions[k] = Prefs::narrow8(Prefs::readInteger(fields.at(k)));
        } else {
            // Two equal entries: the colour check after the key lines fails.
            game.CoulPions[0] = 1;
            game.CoulPions[1] = 1;
        }
        return false;
    }
    case Key::NoCoup:
        game.NoCoup = qint16(std::clamp<qint64>(integer(), 0, RowCount - 1));
        return false;
    case Key::PartieGagnee:
        held.gagnee = value;
        return false;
    case Key::PartiePerdue:
        held.perdue = value;
        return false;
    case Key::JoueurATriche:
        held.triche = value;
        return false;
    case Key::CombinaisonVue:
        held.vue = value;
        return false;
    case Key::Combinaison:
        held.combinaison = value;
        return false;
    case Key::CoordPionsPioche:
        if (!game.CoordPionsPioch.isEmpty()) {
            if (!DrapPrefs && filledReserveList)
                filledReserveList(game.CoordPionsPioch.size() - 1);
            game.CoordPionsPioch.clear();
        }
        game.CoordPionsPioch = Prefs::fieldsOf(value);
        return false;
    case Key::CasesChecked: {
        const QString padded = value + QStringLiteral("\tFalse").repeated(5);
        const QStringList fields = Prefs::fieldsOf(padded);
        for (int k = 0; k < PositionCount; ++k)
            game.CasesChecked[k] = Prefs::readBoolean(fields.at(k));
        return false;
    }
    case Key::PositionsPions:
        reading.restored = Prefs::readBoolean(value);
        return true;
    default:
        break;
    }

    // The player's own settings come from the preferences file only.
    if (!DrapPrefs)
        return false;
    switch (key) {
    case Key::AutoCheckUpdate:
        settings.AutoCheckUpdt = Prefs::readBoolean(value);
        break;
    case Key::VolSon:
        reading.volume = Prefs::narrow16(integer());
        break;
    case Key::FenetreWinMain:
        reading.left = Prefs::narrow16(Prefs::readInteger(Prefs::fieldOf(value, u',', 1)));
        reading.top = Prefs::narrow16(Prefs::readInteger(Prefs::fieldOf(value, u',', 2)));
        break;
    case Key::FenetreCtrlOuv:
        settings.WinCtrlOpen = Prefs::readBoolean(value);
        break;
    case Key::CouleurFenetreControle:
        reading.colour = value;
        break;
    case Key::FichierPartie:
        settings.FichPartie = Fncts::GetFitemAbsPath(value, true);
        break;
    case Key::CouleurPionLettre:
        if (const qint16 c = Prefs::narrow16(integer()); c >= 0 && c <= EachOwnColour)
            settings.CoulLettr = qint8(c);
        break;
    case Key::CouleurPionSymbole:
        if (const qint16 c = Prefs::narrow16(integer()); c >= 0 && c <= EachOwnColour)
            settings.CoulSymb = qint8(c);
        break;
    case Key::OptionSons:
        settings.Sfx = Prefs::readBoolean(value);
        break;
    case Key::NoSkin:
        if (const qint16 s = Prefs::narrow16(integer()); s >= SknGris && s <= SknViolet)
            game.NoSkin = qint8(s);
        break;
    case Key::NoPawn:
        if (const qint16 p = Prefs::narrow16(integer()); p >= PwnCoul && p <= PwnToons)
            game.NoTypPawn = qint8(p);
        break;
    default:
        break;
    }
    return false;
}

// The game after the key lines: colours, secret, flags, then the rows that
// follow "Positions Pions" (from `firstRow`).
bool restoreGame(bool restored, const QStringList &lines, qsizetype firstRow, const HeldTexts &held, GameState &game)
{
    if (!GameValues::checkColours(game.CoulPions, restored))
        return false;

    // The settings stay as read: the callers put the options menu's check
    // marks in line next, which repairs them, each named to the developer,
    // before the board is set up. The game must fit that board.
    const GameState board = withSettingsInRange(game, Repair::OptionsMenu);
    const QStringList secret = Prefs::fieldsOf(unscrambled(held.combinaison, Scrambler::KeyCombinaison));
    Row combinaison{};
    if (secret.size() != Prefs::SecretFields
        || !Prefs::readValues(secret, 0, PositionCount, Prefs::HighestColour, combinaison.data())
        || !secretFitsBoard(board, combinaison))
        return false;
    game.Combinaison = combinaison;

    // Only the very "Date Launch" text counts; anything else, the writer's
    // timestamp included, reads as not won, lost, cheated and seen.
    const auto isReference = [&held](const QString &flag, const char *key) {
        return unscrambled(flag, key).compare(held.reference, Qt::CaseInsensitive) == 0;
    };
    game.Gagne = isReference(held.gagnee, Scrambler::KeyPartieGagnee);
    game.Perdu = !isReference(held.perdue, Scrambler::KeyPartiePerdue);
    game.JoueurAtriche = !isReference(held.triche, Scrambler::KeyJoueurATriche);
    game.CombVue = !isReference(held.vue, Scrambler::KeyCombinaisonVue);

    for (int r = 0; r < RowCount; ++r) {
        Row essai{};
        Row reponse{};
        const qsizetype at = firstRow + r;
        if (at >= lines.size() || !readRow(lines.at(at), board, essai, reponse))
            return false;
        game.Essai.setRow(r, essai);
        game.EssaiReponse.setRow(r, reponse);
    }
    return true;
}

} // namespace

namespace Prefs {

FileLines readLines(const QString &path)
{
    FileLines read;
    const QFileInfo info(path);
    read.exists = info.exists();
    if (!read.exists)
        return read;
    // Nothing but a plain file is opened: a fifo or a device could block
    // or never end.
    QFile file(path);
    if (!info.isFile() || info.size() > LargestFile || !file.open(QIODevice::ReadOnly)) {
        read.failed = true;
        return read;
    }
    const QByteArray bytes = file.read(LargestFile + 1);
    if (bytes.size() > LargestFile) {
        read.failed = true;
        return read;
    }
    // After a failure, what was read before it.
    read.failed = file.error() != QFileDevice::NoError;
    read.lines = linesOf(bytes);
    return read;
}

QStringList linesOf(QByteArrayView bytes)
{
    static constexpr char bom[] = "\xEF\xBB\xBF";
    if (bytes.startsWith(bom))
        bytes = bytes.sliced(3);
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        lines << lineText(bytes.sliced(start, end - start));
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

Reading interpret(const QStringList &lines, bool exists, bool DrapPrefs, AppSettings &settings, GameState &game,
                  const FilledReserveList &filledReserveList)
{
    Reading reading;
    if (!exists)
        GameValues::checkColours(game.CoulPions, false);

    HeldTexts held;
    applyDefaults(DrapPrefs, lines, reading, held, settings, game);

    qsizetype firstRow = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString key;
        QString value;
        if (!splitKeyLine(lines.at(i), key, value))
            continue;
        if (applyKeyLine(keyOf(key), value, DrapPrefs, reading, held, settings, game, filledReserveList)) {
            firstRow = i + 1;
            break;
        }
    }
    reading.restored = restoreGame(reading.restored, lines, firstRow, held, game);
    return reading;
}

} // namespace Prefs
