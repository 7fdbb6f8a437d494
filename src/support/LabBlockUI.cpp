#include "LabBlockUI.h"
#include "Controls.h"
#include "LockedLabel.h"
#include "MsgBox.h"
#include "WindowBlocking.h"

namespace {

LockedLabel *newMember(QWidget *window, int index)
{
    auto *label = new LockedLabel(window);
    label->setObjectName(QStringLiteral("LabBlockUI"));
    Controls::setIndex(label, index);
    label->setGeometry(0, 0, 16, 16);
    label->setText(QStringLiteral("UI"));
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    label->setPalette(palette);
    label->hide();
    return label;
}

} // namespace

LabBlockUIArray::LabBlockUIArray(QWidget *window)
    : mWindow(window)
{
    mMembers << newMember(window, 0);
}

LockedLabel *LabBlockUIArray::member(int index) const
{
    return index >= 0 && index < mMembers.size() ? mMembers.at(index) : nullptr;
}

LockedLabel *LabBlockUIArray::addMember()
{
    mMembers << newMember(mWindow, int(mMembers.size()));
    return mMembers.last();
}

void LabBlockUIArray::opening(LockedLabel *opened)
{
    if (!member(1)) {
        LockedLabel *created = addMember();
        opening(created);
        Fncts::CmLabBlockUI(0, mWindow, opened, created);
    } else if (member(2)) {
        Fncts::MsgBox(Fncts::DevErrorLines(QStringLiteral("LabBlockUI, LabBlockUI(2) is not Nil")));
    }
}
