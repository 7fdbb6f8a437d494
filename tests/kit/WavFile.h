#pragma once
// Reads a WAV file strictly, as the tests of the sounds need it: the format
// fields as written, and the samples when they are 16-bit.
#include <QString>
#include <QVector>

struct WavFile
{
    QString error;      // empty when the file was read whole
    quint16 format = 0, channels = 0, bits = 0, blockAlign = 0;
    quint32 rate = 0, byteRate = 0;
    QVector<qint16> samples;
};

WavFile readWavFile(const QString &path);

// Samples of raw 16-bit little-endian audio.
QVector<qint16> samplesOfRaw(const QByteArray &raw);
