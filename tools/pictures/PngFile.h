#pragma once
// The pictures' files. Qt's PNG writer lets libpng choose a filter for each
// row, mostly Paeth on the boards' grain, which is the slowest to undo: the
// skins' backgrounds took three times as long to read at every start. Here
// every row is written with the Sub filter, which undoes in one addition
// and, on these pictures, also compresses better. Read back, the pixels and
// the density are those Qt's writer would have stored.
#include <QImage>
#include <QString>

bool writePng(const QImage &image, const QString &path);
