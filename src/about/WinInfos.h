#pragma once
// The About window, in the least form start-up and the About command need
// until the window is built whole: the icon, the name, the version, the
// rights notice, the information text and an Ok button, shown modally.
#include <QDialog>

class WinInfos : public QDialog
{
    Q_OBJECT
public:
    WinInfos();

    // Shown application-modal; returns when the player has closed it. The
    // idle lock is closed meanwhile and then given back as it was.
    int exec() override;
};

// The single About window, created on first use.
WinInfos &winInfos();
