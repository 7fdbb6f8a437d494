/*
 * Builds a row of checkable tool buttons that a button group keeps exclusive. Two parallel lists
 * hold the buttons and the widths asked for, and a button's index there is also its id in the
 * group. Appending, fitting and resizing all end in placeSegments(), which works out the geometry
 * anew from those lists.
 */
#include "SegmentedButton.h"
#include "support/Controls.h"

#include <QIcon>
#include <QToolButton>
#include <numeric>

namespace {

// Every representation of the picture, at its density, so that the icon is
// drawn at the picture's size in points on any screen.
QIcon iconOf(const Picture &picture)
{
    QIcon icon;
    for (int i = 0; i < picture.count(); ++i)
        icon.addPixmap(QPixmap::fromImage(picture.representation(i)));
    return icon;
}

} // namespace

SegmentedButton::SegmentedButton(QWidget *parent, const QSize &iconSize)
    : QWidget(parent)
    , mIconSize(iconSize)
{
    Controls::markSegmentedButton(this);
    setFocusPolicy(Qt::NoFocus);
    mGroup.setExclusive(true);
}

void SegmentedButton::appendSegment(const Picture &icon, const QString &title, int width)
{
    auto *segment = new QToolButton(this);
    segment->setCheckable(true);
    segment->setFocusPolicy(Qt::NoFocus);
    segment->setToolButtonStyle(title.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    segment->setText(title);
    segment->setIconSize(mIconSize);
    segment->setIcon(iconOf(icon));
    mGroup.addButton(segment, int(mSegments.size()));
    mSegments << segment;
    mAskedWidths << width;
    // A new segment undoes an earlier fit, so sizeToFit() has to follow the last append.
    mFitted = false;
    placeSegments();
    // A child added to a window already on screen stays hidden until it is shown.
    segment->show();
}

void SegmentedButton::sizeToFit()
{
    mFitted = true;
    placeSegments();
}

void SegmentedButton::setSegmentIcon(int index, const Picture &icon)
{
    mSegments.at(index)->setIcon(iconOf(icon));
}

void SegmentedButton::setSelectedSegmentIndex(int index)
{
    mSegments.at(index)->setChecked(true);
}

void SegmentedButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSegments();
}

// Edges come from running totals, so rounding losses do not add up: three segments asking 24 each,
// fitted to 100, end at 33, 66 and 100.
void SegmentedButton::placeSegments()
{
    const int asked = std::accumulate(mAskedWidths.begin(), mAskedWidths.end(), 0);
    int left = 0;
    int askedSoFar = 0;
    for (qsizetype i = 0; i < mSegments.size(); ++i) {
        askedSoFar += mAskedWidths.at(i);
        // Fitted, each edge falls where its share of the width ends.
        const int right = mFitted && asked > 0 ? width() * askedSoFar / asked : askedSoFar;
        mSegments.at(i)->setGeometry(left, 0, right - left, height());
        left = right;
    }
}
