/*
 * Turns a board and six values into clipboard text, and such a text back into a game. On the way
 * out, clipboardText has recordText build the record, scrambles it and sets it between markers
 * below two readable lines. On the way in, importInto has blockOf find the scrambled part,
 * unscrambles it, then cuts out the fields and checks them in turn. Both ways share the key, the
 * field order and the marker-and-quote pairs, so a change to one side must be made to the other.
 */
#include "ClipboardRecord.h"
#include "CoDec.h"
#include "GameValues.h"
#include "PrefsFormat.h"
#include "ScramblerKeys.h"
#include "game/BoardFit.h"
#include "game/BoardSettings.h"
#include "support/Conversions.h"
#include "support/Localisation.h"
#include "support/TextPieces.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr QChar RecordSeparator(u'\n');
constexpr QChar Quote(u'"');

// Starts at 1 because Prefs::fieldOf counts from 1; the order is that of the list in recordText.
enum Field { Holes = 1, Colours, Level, Easy, ColourOrder, Values };

QString scrambled(const QString &record)
{
    return Fncts::CoDec(record, QLatin1String(Scrambler::KeyPressePapiers), true, 1);
}

QString unscrambled(const QString &block)
{
    QString record = Fncts::CoDec(block, QLatin1String(Scrambler::KeyPressePapiers), false, 1);
    // CRLF goes first: replacing lone CRs first would make two LFs of it, and the empty field
    // between them would shift the later fields.
    record.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    record.replace(u'\r', u'\n');
    return record;
}

// The board in words: "Plateau : 4 trous, Nombre de pions : 8, Niveau : Normal".
QString summaryLine(const ClipboardRecord::Combination &c, const QString &levelName)
{
    using namespace Localisation;
    QString line = StText_Plateau() + u' ' + (c.NbTrous == 4 ? Menu_OptPlat4trous() : Menu_OptPlat6trous())
        + QLatin1String(", ") + StText_NbPions() + u' ' + QString::number(c.NbCouleurs) + QLatin1String(", ")
        + StText_Niveau() + u' ' + levelName;
    if (c.ModeFacile)
        line += QLatin1String(" - ") + Menu_OptFacile();
    return line;
}

QString instructionLine()
{
    const QString text = Localisation::Txt_CopierCombinaison();
    return Fncts::FracTexte(text, 1) + Localisation::Menu_FichierNouvPartPap() + Fncts::FracTexte(text, 2)
        + QCoreApplication::applicationName() + Fncts::FracTexte(text, 3);
}

} // namespace

namespace ClipboardRecord {

Combination combinationOf(const GameState &game, const Row &values)
{
    return {game.NbTrous, game.NbCouleurs, game.NoNiveau, game.ModeFacile, game.CoulPions, values};
}

QString recordText(const Combination &c)
{
    // The two lists are joined by TAB, which leaves LF free to part the fields.
    const QStringList fields{QString::number(c.NbTrous),  QString::number(c.NbCouleurs),
                             QString::number(c.NoNiveau), Fncts::MyCstr(c.ModeFacile, 0),
                             Prefs::joined(c.CoulPions),  Prefs::joined(c.values)};
    return fields.join(RecordSeparator);
}

QString clipboardText(const Combination &combination, const QString &levelName)
{
    return instructionLine() + u'\n' + summaryLine(combination, levelName) + u'\n' + Marker + Quote
        + scrambled(recordText(combination)) + Quote + Marker + u'\n';
}

QString blockOf(const QString &text)
{
    const QString opening = Marker + Quote;
    const QString closing = Quote + Marker;
    const qsizetype g = text.indexOf(opening, 0, Qt::CaseInsensitive);
    if (g >= 0) {
        const qsizetype start = g + opening.size();
        // The search starts past the opening quote, so that quote cannot also serve as the closing
        // one. Kvnd"abc"Kvnd gives abc; Kvnd"abc" lacks the closing marker, falls through to the
        // plain quotes below and gives abc too.
        const qsizetype e = text.indexOf(closing, start, Qt::CaseInsensitive);
        if (e >= 0)
            return text.mid(start, e - start);
    }
    const qsizetype q1 = text.indexOf(Quote);
    if (q1 < 0)
        return text;
    const qsizetype q2 = text.indexOf(Quote, q1 + 1);
    if (q2 < 0)
        return text;
    return text.mid(q1 + 1, q2 - q1 - 1);
}

bool importInto(const std::optional<QString> &text, GameState &game)
{
    if (!text || text->size() > LargestText)
        return false;
    const QString record = unscrambled(blockOf(*text));
    const auto field = [&record](Field k) { return Prefs::fieldOf(record, RecordSeparator, k); };

    // Kept even when what follows fails: the new game is set up on them.
    game.NbTrous = Prefs::narrow16(Prefs::readInteger(field(Holes)));
    game.NbCouleurs = Prefs::narrow16(Prefs::readInteger(field(Colours)));
    game.NoNiveau = Prefs::narrow16(Prefs::readInteger(field(Level)));
    game.ModeFacile = field(Easy).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;

    const QStringList colours = Prefs::fieldsOf(field(ColourOrder));
    if (colours.size() == Prefs::ColourFields) {
        for (int k = 0; k < Prefs::ColourFields; ++k)
            game.CoulPions[k] = Prefs::narrow8(Prefs::readInteger(colours.at(k)));
    } else {
        // Two equal entries: the colour check fails.
        game.CoulPions[0] = 1;
        game.CoulPions[1] = 1;
    }
    // A failed check has already reset the order to 0..11, so the game is left with a usable one.
    // Twelve zeros pass and become 0..11 as well.
    if (!GameValues::checkColours(game.CoulPions, true))
        return false;

    // The settings stay as pasted, so that the set-up repairs them with its
    // beeps; the secret must fit the board it will lay out then.
    const QStringList values = Prefs::fieldsOf(field(Values));
    Row secret{};
    // The size test must come first, since readValues takes its fields without checking that they
    // exist. The values go to a local row, so a refused secret leaves game.Combinaison as it was.
    if (values.size() != Prefs::SecretFields
        || !Prefs::readValues(values, 0, PositionCount, Prefs::HighestColour, secret.data())
        || !secretFitsBoard(withSettingsInRange(game, Repair::SetUp), secret))
        return false;
    game.Combinaison = secret;
    return true;
}

} // namespace ClipboardRecord
