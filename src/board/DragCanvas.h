#pragma once
#include "DragPic.h"

#include <QWidget>
#include <vector>

// The board: a backdrop and a stacked list of sprites.
class DragCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit DragCanvas(QWidget *parent = nullptr);

    std::vector<DragPicRef> mPics;
};
