#pragma once
// A label that keeps its distance to the edges of its parent it is locked
// to while the parent is resized: locked to two opposite edges it stretches,
// locked to the far edge only it moves.
#include <QLabel>

class LockedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LockedLabel(QWidget *parent);

    bool LockLeft = true;
    bool LockTop = true;
    bool LockRight = false;
    bool LockBottom = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
