#pragma once
// The program's text scrambler: each byte of a text shifted by a byte of a
// key, then spelled as two characters of an alphabet. Obfuscation, not
// cryptography: it keeps the secret and the game flags out of plain sight.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Fncts {

// Scrambles (`encode`) or unscrambles `text` under `key` in alphabet mode
// TypeCrypt: 1 (62 characters, the one the program uses), 2 (lower-case
// letters), 3 (capitals and digits) or 0 (byte values, after a developer
// message). An empty text or key gives the text back unchanged; an unknown
// mode gives the empty text. Unscrambling takes the characters of `text`
// ignoring case; one outside the alphabet counts as position -1. Never
// reports an error: garbage in, garbage out.
QString CoDec(const QString &text, const QString &key, bool encode, qint16 TypeCrypt);

} // namespace Fncts

namespace Scrambler {

// The alphabet of mode 1, 2 or 3; empty for any other mode.
QByteArrayView alphabet(qint16 mode);

// The same on bytes, without the developer message of mode 0: the scrambled
// form of any bytes, and the bytes a scrambled text stands for.
QByteArray encodeBytes(QByteArrayView plain, QByteArrayView key, qint16 mode);
QByteArray decodeText(QStringView scrambled, QByteArrayView key, qint16 mode);

} // namespace Scrambler
