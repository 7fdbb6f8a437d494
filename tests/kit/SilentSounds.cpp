#include "SilentSounds.h"
#include "SeamRecorder.h"
#include "imagery/SoundResources.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

void writeWav(const QString &path, const WavHeader &header, quint32 dataBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << header.channels << header.rate << header.byteRate << header.blockAlign
        << header.bits;
    out.writeRawData("data", 4);
    out << dataBytes;
    out.writeRawData(QByteArray(int(dataBytes), '\0').constData(), int(dataBytes));
}

void writeSilentWav(const QString &path, int lengthMs)
{
    const WavHeader header;
    writeWav(path, header, header.rate * quint32(lengthMs) / 1000 * header.blockAlign);
}

void useSilentSounds()
{
    static QTemporaryDir folder;
    SeamRecorder seams;
    seams.resourceFolder = folder.path();
#define KOLVENDA_LOAD_SILENT(name)                                          \
    writeSilentWav(folder.path() + QStringLiteral("/" #name ".wav"));     \
    Sounds::name();
    KOLVENDA_SOUNDS(KOLVENDA_LOAD_SILENT)
#undef KOLVENDA_LOAD_SILENT
}
