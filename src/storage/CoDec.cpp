#include "CoDec.h"
#include "ScramblerKeys.h"
#include "support/MsgBox.h"

#include <QChar>
#include <QList>
#include <array>

namespace {

// Mode 0 spells bytes with themselves.
constexpr int ByteAlphabetSize = 256;

int sizeOf(qint16 mode)
{
    return mode == 0 ? ByteAlphabetSize : int(Scrambler::alphabet(mode).size());
}

// Position of every ASCII character in an alphabet, ignoring case; -1 when
// it is not there.
std::array<int, 128> positionsIn(QByteArrayView alphabet)
{
    std::array<int, 128> positions;
    positions.fill(-1);
    for (qsizetype i = alphabet.size() - 1; i >= 0; --i) {
        const char c = alphabet[i];
        positions[uchar(c)] = int(i);
        positions[uchar(QChar::toLower(char32_t(uchar(c))))] = int(i);
        positions[uchar(QChar::toUpper(char32_t(uchar(c))))] = int(i);
    }
    return positions;
}

// Where a character stands in the alphabet of `mode`, ignoring case.
int positionOf(char32_t c, qint16 mode, const std::array<int, 128> &positions)
{
    if (mode == 0)
        return c < char32_t(ByteAlphabetSize) ? int(c) : -1;
    const char32_t folded = c < 128 ? c : QChar::toCaseFolded(c);
    return folded < 128 ? positions[folded] : -1;
}

} // namespace

namespace Scrambler {

QByteArrayView alphabet(qint16 mode)
{
    switch (mode) {
    case 1:
        return Alphabet1;
    case 2:
        return Alphabet2;
    case 3:
        return Alphabet3;
    default:
        return {};
    }
}

QByteArray encodeBytes(QByteArrayView plain, QByteArrayView key, qint16 mode)
{
    const int t = sizeOf(mode);
    if (plain.isEmpty() || key.isEmpty())
        return plain.toByteArray();
    if (t == 0)
        return {};
    const QByteArrayView letters = alphabet(mode);
    const qsizetype length = key.size();
    QByteArray scrambled;
    scrambled.reserve(2 * plain.size());
    for (qsizetype i = 1; i <= plain.size(); ++i) {
        // Byte i takes the key's byte i mod L: the first text byte the key's
        // second byte.
        const int n = (uchar(plain[i - 1]) + uchar(key[i % length])) % 256;
        if (mode == 0) {
            scrambled += char(n / t);
            scrambled += char(n % t);
        } else {
            scrambled += letters[n / t];
            scrambled += letters[n % t];
        }
    }
    return scrambled;
}

QByteArray decodeText(QStringView scrambled, QByteArrayView key, qint16 mode)
{
    const int t = sizeOf(mode);
    if (scrambled.isEmpty() || key.isEmpty())
        return scrambled.toUtf8();
    if (t == 0)
        return {};
    const std::array<int, 128> positions = positionsIn(alphabet(mode));
    const QList<uint> characters = scrambled.toUcs4();
    const qsizetype length = key.size();
    QByteArray plain;
    plain.reserve((characters.size() + 1) / 2);
    for (qsizetype j = 1; j <= characters.size(); j += 2) {
        const int a = positionOf(characters[j - 1], mode, positions);
        // A last character without a partner counts as one outside the alphabet.
        const int b = j < characters.size() ? positionOf(characters[j], mode, positions) : -1;
        const qsizetype pair = (j + 1) / 2;
        int v = t * a + b - uchar(key[pair % length]);
        if (v < 0)
            v += 256;
        // Only a scrambled text gives 0..255; anything else means nothing.
        plain += char(v & 0xFF);
    }
    return plain;
}

} // namespace Scrambler

namespace Fncts {

QString CoDec(const QString &text, const QString &key, bool encode, qint16 TypeCrypt)
{
    const QByteArray keyBytes = key.toUtf8();
    if (text.isEmpty() || keyBytes.isEmpty())
        return text;
    if (TypeCrypt == 0)
        MsgBox(DevErrorText(QStringLiteral("CoDec. TypeCrypt = 0 shouldn't be used !")));
    if (encode) {
        // Latin-1 keeps each byte of mode 0 as one character; the other
        // alphabets are ASCII.
        return QString::fromLatin1(Scrambler::encodeBytes(text.toUtf8(), keyBytes, TypeCrypt));
    }
    return QString::fromUtf8(Scrambler::decodeText(text, keyBytes, TypeCrypt));
}

} // namespace Fncts
