#pragma once
// The colour-picker host: a small modal window laid over the caller's
// colour swatch, in whose modal loop Qt's colour dialog runs. It holds the
// idle lock like every modal window and hands the colour back as Qt's
// colour text ("#AARRGGBB"), or an empty text when the picker was
// cancelled.
#include "ModalDialog.h"

#include <QColor>
#include <QTimer>

class WinModal : public ModalDialog
{
    Q_OBJECT
public:
    WinModal();

    QTimer *TimerCol() { return &mTimerCol; }

    // Runs the picker from `colour` (made opaque first when transparency is
    // offered), with `prompt`, over the given rectangle of the first
    // display (brought onto it, top 60 at least); returns once the host has
    // closed.
    QString GetColor(const QColor &colour, const QString &prompt, bool alpha, qint16 left, qint16 top,
                     qint16 width, qint16 height);
    // The picker, from inside the host's modal loop; then the host closes.
    void TimerCol_Action();

private:
    void Layout();
    void CreateControls();

    QString TpHexCol;
    QColor TpColG;
    QString TpTxtPromptG;
    bool TpDrapAlphaG = false;
    QTimer mTimerCol;
};

// A new colour-picker host when none is open; a closed host is never reused.
WinModal &winModal();
