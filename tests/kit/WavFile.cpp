#include "WavFile.h"

#include <QFile>
#include <QtEndian>

QVector<qint16> samplesOfRaw(const QByteArray &raw)
{
    QVector<qint16> samples(raw.size() / 2);
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(raw.constData() + 2 * i);
    return samples;
}

WavFile readWavFile(const QString &path)
{
    WavFile wav;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        wav.error = QStringLiteral("cannot open ") + path;
        return wav;
    }
    const QByteArray all = file.readAll();
    if (all.size() < 12 || !all.startsWith("RIFF") || all.mid(8, 4) != "WAVE") {
        wav.error = QStringLiteral("not RIFF WAVE");
        return wav;
    }
    if (qFromLittleEndian<quint32>(all.constData() + 4) != quint32(all.size() - 8)) {
        wav.error = QStringLiteral("RIFF size does not match the file");
        return wav;
    }
    bool haveFormat = false;
    qsizetype pos = 12;
    while (pos + 8 <= all.size()) {
        const QByteArray id = all.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(all.constData() + pos + 4);
        const char *body = all.constData() + pos + 8;
        if (pos + 8 + qsizetype(size) > all.size()) {
            wav.error = QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
            return wav;
        }
        if (id == "fmt " && size >= 16) {
            wav.format = qFromLittleEndian<quint16>(body);
            wav.channels = qFromLittleEndian<quint16>(body + 2);
            wav.rate = qFromLittleEndian<quint32>(body + 4);
            wav.byteRate = qFromLittleEndian<quint32>(body + 8);
            wav.blockAlign = qFromLittleEndian<quint16>(body + 12);
            wav.bits = qFromLittleEndian<quint16>(body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || wav.bits != 16 || size % 2 != 0) {
                wav.error = QStringLiteral("data before the format, not 16-bit, or of odd size");
                return wav;
            }
            wav.samples = samplesOfRaw(all.mid(pos + 8, size));
            return wav;
        }
        pos += 8 + size + (size & 1);
    }
    wav.error = QStringLiteral("no data chunk");
    return wav;
}
