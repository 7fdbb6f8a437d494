#pragma once
// Small conversions of the preferences file, the clipboard and the About
// window: the "&cRRGGBBAA" colour text form, Boolean words, the cleaning of
// damaged text, the build description.
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringConverter>
#include <span>

namespace Fncts {

// "&c" then red, green, blue and transparency (00 = opaque) as upper-case hex.
QString ColConvEcrire(const QColor &colour);
// Reads the colour text form (any case, exactly 10 characters, nothing
// trimmed). On a malformed text returns false and leaves `colour` alone.
bool ColConvLire(QColor &colour, const QString &text);
// Two upper-case hex digits for 0..255, "--" otherwise.
QString ColConvDecHex(qint64 value);
// The byte written by the last two characters (missing ones count as "0"),
// or -1 when one of them is not a hex digit.
qint16 ColConvHexDec(const QString &text);

// A Boolean as "True"/"False" (mode 0), "1"/"0" (mode 1), "Y"/"N" (mode 2);
// empty for any other mode.
QString MyCstr(bool value, qint8 mode);
// Entries 0..last as "True"/"False", joined by the separator.
QString TransfTabDrapTxt(std::span<const bool> flags, qint16 last, const QString &separator);

// The text of `bytes` without the bytes that are not part of a well-formed
// sequence of the encoding.
QString NettoiBadEncod(const QByteArray &bytes, QStringConverter::Encoding encoding);

// A separate copy of a date-time (null stays null).
QDateTime MemeDate(const QDateTime &date);

// What the program was built for, then the separator, then the toolkit and its version.
QString TypeCompil(const QString &separator);

// Replaces the clipboard's plain text.
void PressPapTxt(const QString &text);

} // namespace Fncts
