#pragma once
// Points the sound getters at a folder of short silent WAV files, one per
// sound name, so that a test records which sounds play whatever the
// resource generators produced. The getters load a sound once, on first
// use: call this in initTestCase, before anything plays.
#include <QString>

void useSilentSounds();

// The format fields of a PCM WAV header, written as they are: a damaged file
// may hold any.
struct WavHeader
{
    quint16 channels = 1;
    quint32 rate = 22050;
    quint32 byteRate = 44100;
    quint16 blockAlign = 2;
    quint16 bits = 16;
};

// Writes a WAV file of that header followed by `dataBytes` bytes of silence.
void writeWav(const QString &path, const WavHeader &header, quint32 dataBytes);
// Writes a silent 16-bit mono PCM WAV file of `lengthMs` at 22050 Hz.
void writeSilentWav(const QString &path, int lengthMs = 50);
