#pragma once
// Files made and read back by the tests of the file helpers.
#include <QByteArray>
#include <QString>

// Writes a file holding `content`, making the folders above it; the test
// fails when the file cannot be written.
void makeFile(const QString &path, const QByteArray &content = {});

// What a file holds; empty when it cannot be read.
QByteArray contentOf(const QString &path);
