#pragma once
// How a clickable label or picture of the About window answers the mouse. A
// press is taken, so that its release comes back to the control wherever it
// happens; the release counts only inside the control, its right and bottom
// edges included. A link also shows the pointing finger while the pointer is
// over it, when it is enabled, and the arrow once the pointer has left it and
// after every release.
#include <QObject>
#include <QPointF>
#include <QSize>
#include <functional>

class QWidget;

// 0 ≤ x ≤ width and 0 ≤ y ≤ height, in the control's own coordinates.
bool releasedInside(const QPointF &at, const QSize &size);

class ClickGestures : public QObject
{
public:
    enum class Pointer { Unchanged, Link };

    // Watches `control` for its whole life; `released` runs at each release
    // inside it.
    ClickGestures(QWidget *control, Pointer pointer, std::function<void()> released);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *mControl;
    Pointer mPointer;
    std::function<void()> mReleased;
};
