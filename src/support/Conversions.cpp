#include "Conversions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QSysInfo>

namespace {

const QString hexDigits = QStringLiteral("0123456789ABCDEF");

int hexValue(QChar c)
{
    return int(hexDigits.indexOf(c, 0, Qt::CaseInsensitive));
}

bool isWellFormed(QStringConverter::Encoding encoding, const char *data, qsizetype length)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // The decoder runs only when its result is taken.
    const QString decoded = decoder.decode(QByteArrayView(data, length));
    return !decoder.hasError();
}

} // namespace

namespace Fncts {

QString ColConvEcrire(const QColor &colour)
{
    return QStringLiteral("&c") + ColConvDecHex(colour.red()) + ColConvDecHex(colour.green())
        + ColConvDecHex(colour.blue()) + ColConvDecHex(255 - colour.alpha());
}

bool ColConvLire(QColor &colour, const QString &text)
{
    if (text.size() != 10 || !text.startsWith(QStringLiteral("&c"), Qt::CaseInsensitive))
        return false;
    for (qsizetype i = 2; i < 10; ++i) {
        if (hexValue(text.at(i)) < 0)
            return false;
    }
    colour = QColor(ColConvHexDec(text.mid(2, 2)), ColConvHexDec(text.mid(4, 2)),
                    ColConvHexDec(text.mid(6, 2)), 255 - ColConvHexDec(text.mid(8, 2)));
    return true;
}

QString ColConvDecHex(qint64 value)
{
    if (value < 0 || value > 255)
        return QStringLiteral("--");
    return QString(hexDigits.at(value / 16)) + hexDigits.at(value % 16);
}

qint16 ColConvHexDec(const QString &text)
{
    const QString digits = (QStringLiteral("00") + text).right(2);
    const int high = hexValue(digits.at(0));
    const int low = hexValue(digits.at(1));
    if (high < 0 || low < 0)
        return -1;
    return qint16(high * 16 + low);
}

QString MyCstr(bool value, qint8 mode)
{
    switch (mode) {
    case 0:
        return value ? QStringLiteral("True") : QStringLiteral("False");
    case 1:
        return value ? QStringLiteral("1") : QStringLiteral("0");
    case 2:
        return value ? QStringLiteral("Y") : QStringLiteral("N");
    default:
        return QString();
    }
}

QString TransfTabDrapTxt(std::span<const bool> flags, qint16 last, const QString &separator)
{
    QString text;
    // Bounded by the array as well, so a too large `last` cannot read past it.
    for (qsizetype i = 0; i <= last && i < qsizetype(flags.size()); ++i) {
        if (i > 0)
            text += separator;
        text += MyCstr(flags[i], 0);
    }
    return text;
}

QString NettoiBadEncod(const QByteArray &bytes, QStringConverter::Encoding encoding)
{
    // Keep each shortest well-formed sequence that starts at a byte; a byte
    // that starts none is dropped alone. Testing growing runs of bytes would
    // also drop the first bytes of every multi-byte character.
    constexpr qsizetype longestSequence = 4;
    QByteArray kept;
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype length = 1;
        const qsizetype longest = qMin(longestSequence, bytes.size() - at);
        while (length <= longest && !isWellFormed(encoding, bytes.constData() + at, length))
            ++length;
        if (length <= longest) {
            kept += bytes.mid(at, length);
            at += length;
        } else {
            ++at;
        }
    }
    // A U+FEFF that starts what is kept is a character of the text; the
    // decoder would drop it as a byte-order mark.
    return QStringDecoder(encoding, QStringConverter::Flag::ConvertInitialBom).decode(kept);
}

QDateTime MemeDate(const QDateTime &date)
{
    return QDateTime(date);
}

QString TypeCompil(const QString &separator)
{
    const QString bits = QSysInfo::WordSize == 64 ? QStringLiteral(" 64-bit") : QStringLiteral(" 32-bit");
    return QStringLiteral("Linux ") + QSysInfo::buildCpuArchitecture() + bits + separator
        + QStringLiteral("Qt") + QStringLiteral(QT_VERSION_STR);
}

void PressPapTxt(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace Fncts
