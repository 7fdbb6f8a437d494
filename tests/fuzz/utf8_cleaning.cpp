// The cleaning of damaged text, fed any bytes as UTF-8 (the preferences
// file, saved games and the version file) and as Latin-1. Cleaning must end
// without a fault; what it keeps must be bytes of the input in their order,
// well-formed, and unchanged by a second cleaning.
#include "Require.h"
#include "support/Conversions.h"

#include <QStringDecoder>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const QString cleaned = Fncts::NettoiBadEncod(bytes, QStringConverter::Utf8);
    const QByteArray kept = cleaned.toUtf8();
    // What is kept are bytes of the input, in their order.
    qsizetype from = 0;
    for (char c : kept) {
        from = bytes.indexOf(c, from);
        require(from >= 0);
        ++from;
    }
    // Nothing is made up: a replacement character only where the bytes wrote one.
    require(!cleaned.contains(QChar::ReplacementCharacter) || bytes.contains("\xEF\xBF\xBD"));
    // What is kept is well-formed UTF-8 already.
    require(Fncts::NettoiBadEncod(kept, QStringConverter::Utf8) == cleaned);
    // Well-formed bytes come through whole, a leading U+FEFF included.
    QStringDecoder strict(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = strict.decode(bytes);
    if (!strict.hasError())
        require(cleaned == decoded);

    // In Latin-1 every byte is a character.
    require(Fncts::NettoiBadEncod(bytes, QStringConverter::Latin1) == QString::fromLatin1(bytes));
    return 0;
}
