// The stored places of the reserve pawns ("colour,x,y" entries joined by
// tabs on the "Coord Pions Pioche" line of a file the user may edit), fed
// any bytes as that line's value. Reading a field must end without a fault
// and give the number a field writes plainly when it fits in 16 bits; a
// place written from what was read reads back the same.
#include "Require.h"
#include "storage/PrefsFormat.h"
#include "storage/PrefsReader.h"
#include "storage/ReservePositions.h"

#include <QRegularExpression>
#include <QStringList>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // One line of the file, as the reader cleans it.
    const QStringList lines = Prefs::linesOf(QByteArrayView(data, qsizetype(size)));
    if (lines.isEmpty())
        return 0;
    for (const QString &entry : Prefs::fieldsOf(lines.first())) {
        qint16 read[3];
        for (int index = 0; index < 3; ++index) {
            read[index] = ReservePositions::field(entry, index);
            // A plain decimal number within 16 bits reads as itself.
            const QString text = entry.section(QLatin1Char(','), index, index);
            static const QRegularExpression plainNumber(QStringLiteral("^[+-]?[0-9]{1,5}$"));
            if (plainNumber.match(text).hasMatch() && qAbs(text.toInt()) <= 32767)
                require(read[index] == text.toInt());
        }
        const QString again = ReservePositions::entry(read[0], read[1], read[2]);
        for (int index = 0; index < 3; ++index)
            require(ReservePositions::field(again, index) == read[index]);
    }
    return 0;
}
