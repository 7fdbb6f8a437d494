#pragma once
// Points the sound getters at a folder of short silent WAV files, one per
// sound name, so that a test records which sounds play whatever the
// resource generators produced. The getters load a sound once, on first
// use: call this in initTestCase, before anything plays.
#include <QString>

void useSilentSounds();

// Writes a silent 16-bit mono PCM WAV file of `lengthMs` at 22050 Hz.
void writeSilentWav(const QString &path, int lengthMs = 50);
