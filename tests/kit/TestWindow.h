#pragma once
// A window of the program as far as window blocking goes: listed among the
// application's windows while it lives, carrying its blocking labels set up
// at its opening, reporting its activation.
#include "shell/App.h"
#include "support/LabBlockUI.h"
#include "support/LockedLabel.h"
#include "support/WindowBlocking.h"

#include <QEvent>
#include <QWidget>

class TestWindow : public QWidget
{
public:
    explicit TestWindow(const QString &title)
    {
        setWindowTitle(title);
        resize(200, 150);
        labels.opening(labels.member(0));
        app().AddWindow(this);
    }

    LockedLabel *covering() const { return labels.member(1); }

    LabBlockUIArray labels{this};

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            Fncts::CmLabBlockUI(2, this, nullptr, nullptr);
        return QWidget::event(event);
    }
};
