#pragma once
// The control array of blocking labels that every window of the program
// carries. Member 0 is designed in the window; member 1, made when member 0
// opens and named "LabBlockUI1", covers the window while a dialog is shown
// within another window.
#include <QList>

class LockedLabel;
class QWidget;

class LabBlockUIArray
{
public:
    // Designs member 0 in `window`: 16 × 16 at (0, 0), "UI" in red, hidden,
    // locked to the left and top edges.
    explicit LabBlockUIArray(QWidget *window);

    // The member of an index, or null.
    LockedLabel *member(int index) const;
    // A new member of the array, made like member 0.
    LockedLabel *addMember();
    // What the window does when a member opens: the first opening makes
    // member 1 and sets both up; the opening of member 1 checks that the
    // array holds no third member.
    void opening(LockedLabel *member);

private:
    QWidget *mWindow;
    QList<LockedLabel *> mMembers;
};
