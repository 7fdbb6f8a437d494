#pragma once
// A segmented button: a row of picture segments of which one at most is
// selected. Segments are appended one by one, each with a picture, a title
// and the width it asks for, then fitted to the control's width; the
// segment's number is its place from the left. The segments take no
// keyboard focus.
#include "support/Picture.h"

#include <QButtonGroup>
#include <QList>
#include <QWidget>

class QToolButton;

class SegmentedButton : public QWidget
{
    Q_OBJECT
public:
    // Segment pictures are shown at `iconSize` points.
    SegmentedButton(QWidget *parent, const QSize &iconSize);

    void appendSegment(const Picture &icon, const QString &title, int width);
    // Shares the control's width among the segments in proportion to the
    // widths they ask for; they keep it so when the control is resized.
    void sizeToFit();

    int segmentCount() const { return int(mSegments.size()); }
    QToolButton *segment(int index) const { return mSegments.value(index); }
    void setSegmentIcon(int index, const Picture &icon);

    // The selected segment's number; -1 when none is.
    int selectedSegmentIndex() const { return mGroup.checkedId(); }
    void setSelectedSegmentIndex(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSegments();

    QSize mIconSize;
    QButtonGroup mGroup;
    QList<QToolButton *> mSegments;
    QList<int> mAskedWidths;
    bool mFitted = false;
};
