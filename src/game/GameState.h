#pragma once
// The state of the running game, held by the main window. Rows, the secret,
// pegs and the colour permutation hold −1 and −2: they are signed 8-bit.
#include <QStringList>
#include <Qt>
#include <QtGlobal>
#include <array>

// Values of a position of a try or of the secret (besides a colour 0..11).
inline constexpr qint8 TrouVide = -1;   // an empty hole
inline constexpr qint8 PosHorsJeu = -2; // not a hole in this game

// Values of a peg slot (besides PosHorsJeu).
inline constexpr qint8 FicheNoire = 1;
inline constexpr qint8 FicheBlanche = 0;
inline constexpr qint8 FicheAucune = -1;

// Levels.
inline constexpr qint16 NivDebutant = 0;
inline constexpr qint16 NivNormal = 1;
inline constexpr qint16 NivExpert = 2;

// Skins.
inline constexpr qint8 SknGris = 0;
inline constexpr qint8 SknBleu = 1;
inline constexpr qint8 SknJaune = 2;
inline constexpr qint8 SknVert = 3;
inline constexpr qint8 SknRouge = 4;
inline constexpr qint8 SknViolet = 5;

// Pawn sets.
inline constexpr qint8 PwnCoul = 0;
inline constexpr qint8 PwnLettr = 1;
inline constexpr qint8 PwnSymb = 2;
inline constexpr qint8 PwnToons = 3;

// Where the secret of a new game comes from (or, without a new game, how the
// board is rebuilt).
inline constexpr qint16 TireCombHasard = 0;
inline constexpr qint16 TireCombEssai = 1;
inline constexpr qint16 TireCombGarde = 2;
inline constexpr qint16 TireCombPressPap = 3;
inline constexpr qint16 TireCombRedessin = 4;

// Steps of the step machine (ThrNo).
inline constexpr qint16 ThrNoReponsB = 1;
inline constexpr qint16 ThrNoReponsC = 2;
inline constexpr qint16 ThrNoTestFin = 3;
inline constexpr qint16 ThrNoCapotB = 4;
inline constexpr qint16 ThrNoCapotC = 5;
inline constexpr qint16 ThrNoCapotD = 6;
inline constexpr qint16 ThrNoVibrerB = 7;
inline constexpr qint16 ThrNoVibrerC = 8;
inline constexpr qint16 ThrNoZoneB = 9;
inline constexpr qint16 ThrNoZoneC = 10;
inline constexpr qint16 ThrNoEffB = 11;
inline constexpr qint16 ThrNoEffC = 12;
inline constexpr qint16 ThrNoRepos = 13;
inline constexpr qint16 ThrNoSouris = 14;
inline constexpr qint16 ThrNoFinOpen = 15;

// The modifier keys that, held at a press of one of the board's keys or on
// the board, set DrapCopyCheck: the original platform's Shift, Option and
// Control.
inline constexpr Qt::KeyboardModifiers CopyModifiers = Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier;

inline constexpr int PositionCount = 6;
inline constexpr int RowCount = 16;

// One row: six positions of a try or of the secret, or six peg slots.
using Row = std::array<qint8, PositionCount>;

// Whether position p (0..5) is a hole of a board of nbTrous holes: all six
// on a 6-hole board, 1..4 on a 4-hole board.
inline bool isHole(qint16 nbTrous, int p)
{
    return nbTrous != 4 || (p >= 1 && p <= 4);
}

// The 16 rows of the board, indexed (position or slot 0..5, row 0..15).
class RowTable
{
public:
    qint8 &operator()(int position, int row) { return mRows.at(row).at(position); }
    qint8 operator()(int position, int row) const { return mRows.at(row).at(position); }
    const Row &row(int index) const { return mRows.at(index); }
    void setRow(int index, const Row &values) { mRows.at(index) = values; }
    bool operator==(const RowTable &) const = default;

private:
    std::array<Row, RowCount> mRows{};
};

// The game state, in its declared order. Every value starts at 0 or False,
// the arrays filled with 0: CoulPions is not yet a permutation until the
// preferences have been read.
struct GameState
{
    qint16 NoCoup = 0;         // current try row, 0..15 (0 at the bottom)
    qint16 NbCouleurs = 0;     // colours in play: 6, 8, 10 or 12
    qint16 NbTrous = 0;        // holes per row: 4 or 6
    RowTable Essai;            // (position, row): colour, TrouVide or PosHorsJeu
    qint16 NoNiveau = 0;       // NivDebutant, NivNormal or NivExpert
    Row Combinaison{};         // the secret
    RowTable EssaiReponse;     // (slot, row): the pegs of each row, in display order
    bool Gagne = false;
    bool Perdu = false;
    qint16 DebCoup = 0;        // NoCoup when the game was last started, saved, opened or ended
    qint8 NoSkin = 0;
    bool DrapCopyCheck = false; // a modifier was held when the validation, erase or hole click began
    bool TricheTest = false;    // the cover's test mode
    bool JoueurAtriche = false; // the player cheated in this game
    std::array<qint8, 12> CoulPions{}; // colour permutation; the first NbCouleurs are in play
    qint8 NoTypPawn = 0;
    QStringList CoordPionsPioch; // "colour,x,y" of each reserve pawn, between a read and the next set-up
    std::array<bool, PositionCount> CasesChecked{};
    qint16 ThrNo = 0;  // next step of the step machine
    qint16 ThrPn1 = 0;
    bool ThrPd1 = false;
    bool ThrPd2 = false;
    bool ThrPd3 = false;
    qint16 ThrPn2 = 0;
    bool CombVue = false;    // the secret was not drawn at random
    bool ModeFacile = false; // pegs in position order

    bool isOver() const { return Gagne || Perdu; }
    // The game counts as modified once a try was validated since it was last
    // started, saved, opened or ended.
    bool isModified() const { return NoCoup != DebCoup; }

    // The state of a new game, all but its secret: not won, lost nor
    // cheated, no check mark, back to row 0, every row and its pegs emptied.
    // A secret taken from the current try must be copied before this.
    void NouvellePartie();
};
