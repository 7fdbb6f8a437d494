#pragma once
// Every named picture: its size in points and how it is drawn.
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

struct Art
{
    QString name;
    QSize points;
    std::function<void(QPainter &)> draw;
};

// The pictures in the program's own order of names. Fails loudly when a name
// has no drawing, so the program never ships without one of its pictures.
std::vector<Art> catalogue();

// The picture drawn afresh at `scale` pixels per point, with real alpha, or
// without any when every pixel is opaque.
QImage render(const Art &art, double scale);
