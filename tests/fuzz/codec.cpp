// The scrambler fed any bytes: the first byte picks the mode, the second the
// key's length, then come the key and the text. Unscrambling anything must
// end without a fault; scrambling then unscrambling gives the bytes back.
#include "Require.h"
#include "storage/CoDec.h"
#include "support/Seams.h"

#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Mode 0's developer message needs no window here.
    static const bool quiet = (Seams::plainMessage = [](const QString &) {}, true);
    Q_UNUSED(quiet);
    if (size < 2)
        return 0;
    const auto *bytes = reinterpret_cast<const char *>(data);
    const qint16 mode = qint16(qint8(bytes[0]) % 5);
    const qsizetype keyLength = qMin(qsizetype(uchar(bytes[1])), qsizetype(size) - 2);
    const QByteArrayView key(bytes + 2, keyLength);
    const QByteArrayView text(bytes + 2 + keyLength, qsizetype(size) - 2 - keyLength);

    // Anything read back ends, whatever the characters.
    const QString asText = QString::fromUtf8(text);
    Scrambler::decodeText(asText, key, mode);
    Fncts::CoDec(asText, QString::fromUtf8(key), false, mode);

    const QByteArray scrambled = Scrambler::encodeBytes(text, key, mode);
    if (text.isEmpty() || key.isEmpty()) {
        require(scrambled == text);
        return 0;
    }
    if (mode < 0 || mode > 3) {
        require(scrambled.isEmpty());
        return 0;
    }
    require(scrambled.size() == 2 * text.size());
    // Latin-1 keeps each byte one character, mode 0's too.
    const QString spelled = QString::fromLatin1(scrambled);
    require(Scrambler::decodeText(spelled, key, mode) == text);
    if (mode > 0) {
        const QByteArrayView letters = Scrambler::alphabet(mode);
        for (char c : scrambled)
            require(letters.contains(c));
        // Letter case does not matter when reading back.
        require(Scrambler::decodeText(spelled.toUpper(), key, mode) == text);
        require(Scrambler::decodeText(spelled.toLower(), key, mode) == text);
    }
    // The text form gives back the text's characters.
    const QString plain = QString::fromUtf8(text);
    const QString key16 = QString::fromUtf8(key);
    if (!key16.isEmpty())
        require(Fncts::CoDec(Fncts::CoDec(plain, key16, true, mode), key16, false, mode) == plain);
    return 0;
}
