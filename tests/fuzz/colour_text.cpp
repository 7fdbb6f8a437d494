// The colour text form ("&cRRGGBBAA") of the preferences file, read from
// any text. Reading must end without a fault; a colour it accepts writes
// back as the same text (letter case aside), and a refused text leaves the
// colour alone. The two-digit pieces read as a byte or as -1.
#include "Require.h"
#include "support/Conversions.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const QColor untouched(1, 2, 3, 4);
    QColor colour = untouched;
    if (Fncts::ColConvLire(colour, text)) {
        require(colour.isValid());
        require(Fncts::ColConvEcrire(colour).compare(text, Qt::CaseInsensitive) == 0);
    } else {
        require(colour == untouched);
    }

    const qint16 byte = Fncts::ColConvHexDec(text);
    require(byte >= -1 && byte <= 255);
    if (byte >= 0)
        require(Fncts::ColConvDecHex(byte).compare(QStringLiteral("00").append(text).right(2), Qt::CaseInsensitive) == 0);

    // Any number: two hex digits within a byte, "--" outside.
    qint64 number = 0;
    std::memcpy(&number, data, qMin(size, sizeof number));
    const QString written = Fncts::ColConvDecHex(number);
    require(written.size() == 2);
    require((number >= 0 && number <= 255) ? Fncts::ColConvHexDec(written) == number : written == QStringLiteral("--"));
    return 0;
}
