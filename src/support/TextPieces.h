#pragma once
#include <QString>

namespace Fncts {

// Piece n (from 1) of a text cut at each "¿%". A piece that does not exist
// gives a developer message and the empty text.
QString FracTexte(const QString &text, qint16 n);

} // namespace Fncts
