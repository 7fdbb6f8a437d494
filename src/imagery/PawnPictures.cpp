// The pictures of the pawns of each set and of the pegs.
#include "PawnPictures.h"
#include "Compositing.h"
#include "PictureResources.h"
#include "game/GameState.h"
#include "support/MsgBox.h"
#include "support/Ticks.h"

#include <array>

namespace {

using Getter = PictureRef (*)();

constexpr std::array<Getter, 12> ColourPawns = {
    Pictures::PionCoul_A, Pictures::PionCoul_B, Pictures::PionCoul_C, Pictures::PionCoul_D,
    Pictures::PionCoul_E, Pictures::PionCoul_F, Pictures::PionCoul_G, Pictures::PionCoul_H,
    Pictures::PionCoul_I, Pictures::PionCoul_J, Pictures::PionCoul_K, Pictures::PionCoul_L};
constexpr std::array<Getter, 12> Letters = {
    Pictures::PionLettr_A, Pictures::PionLettr_B, Pictures::PionLettr_C, Pictures::PionLettr_D,
    Pictures::PionLettr_E, Pictures::PionLettr_F, Pictures::PionLettr_G, Pictures::PionLettr_H,
    Pictures::PionLettr_I, Pictures::PionLettr_J, Pictures::PionLettr_K, Pictures::PionLettr_L};
constexpr std::array<Getter, 12> Symbols = {
    Pictures::PionSymb_A, Pictures::PionSymb_B, Pictures::PionSymb_C, Pictures::PionSymb_D,
    Pictures::PionSymb_E, Pictures::PionSymb_F, Pictures::PionSymb_G, Pictures::PionSymb_H,
    Pictures::PionSymb_I, Pictures::PionSymb_J, Pictures::PionSymb_K, Pictures::PionSymb_L};
constexpr std::array<Getter, 12> Cartoons = {
    Pictures::PionToons_A, Pictures::PionToons_B, Pictures::PionToons_C, Pictures::PionToons_D,
    Pictures::PionToons_E, Pictures::PionToons_F, Pictures::PionToons_G, Pictures::PionToons_H,
    Pictures::PionToons_I, Pictures::PionToons_J, Pictures::PionToons_K, Pictures::PionToons_L};

bool isColour(qint8 c)
{
    return c >= 0 && c <= 11;
}

// A picture that cannot be named: one beep, the developer message, and the
// cheat badge in its place.
PictureRef failure(const QStringList &lines)
{
    Fncts::BeepNbT(1);
    Fncts::MsgBox(Fncts::DevErrorText(lines.join(QLatin1Char('\n'))));
    return Pictures::ImgTriche();
}

PictureRef badValue(const QString &what, qint8 value)
{
    return failure({what, QStringLiteral("cNbre = ") + QString::number(value)});
}

QSize pointSize(const PictureRef &picture)
{
    return picture ? picture->size() : QSize();
}

} // namespace

namespace Pictures {

PictureRef Pawn(qint8 set, qint8 colour, qint8 coulLettr, qint8 coulSymb)
{
    switch (set) {
    case PwnCoul:
    case PwnToons:
        if (!isColour(colour))
            return badValue(QStringLiteral("RetPion, Which Pawn ?"), colour);
        return (set == PwnCoul ? ColourPawns : Cartoons)[colour]();
    case PwnLettr:
    case PwnSymb: {
        qint8 body = set == PwnLettr ? coulLettr : coulSymb;
        if (body == CoulMulti)
            body = colour;
        if (!isColour(colour))
            return badValue(QStringLiteral("RetPion, Which Pawn ?"), colour);
        const PictureRef base = Pawn(PwnCoul, body, coulLettr, coulSymb);
        const PictureRef overlay = (set == PwnLettr ? Letters : Symbols)[colour]();
        const QSize size = pointSize(Pictures::PionCoul_A());
        return Composite(base, overlay, 0, 0, qint16(size.width()), qint16(size.height()), 0, 0,
                         qint16(size.width()), qint16(size.height()));
    }
    default:
        return failure({QStringLiteral("Initialisaton, Which Pawn ?"),
                        QStringLiteral("NoTypPawn = ") + QString::number(set),
                        QStringLiteral("DerTypPawns = ") + QString::number(PwnToons)});
    }
}

PictureRef Peg(qint8 value)
{
    switch (value) {
    case FicheBlanche:
        return Pictures::FicheB();
    case FicheNoire:
        return Pictures::FicheN();
    default:
        return badValue(QStringLiteral("RetPion, Which Peg ?"), value);
    }
}

} // namespace Pictures
