// The keys of the main window that press the board's buttons: Return and
// Enter the OK button, Backspace and Delete the erase button (with a
// modifier held, a copy of the previous try).
#include "board/DragCanvas.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Globals.h"
#include "support/MsgBox.h"
#include "support/Seams.h"
#include "support/Ticks.h"

#include <QKeyEvent>
#include <algorithm>

namespace {

struct KeyButton
{
    char16_t code;
    qint16 id;
    PictureRef (*pressed)();
    PictureRef (*normal)();
    bool validates;
};

constexpr KeyButton Keys[] = {
    {13, IdPicBoutonOk, Pictures::BoutonOkOn, Pictures::BoutonOk, true},
    {3, IdPicBoutonOk, Pictures::BoutonOkOn, Pictures::BoutonOk, true},
    {8, IdPicBoutonEff, Pictures::BoutonEffOn, Pictures::BoutonEff, false},
    {127, IdPicBoutonEff, Pictures::BoutonEffOn, Pictures::BoutonEff, false},
};

// The platform sends a key for a modifier pressed alone, which the desktop
// the game was made for does not: a Shift during a drag must not beep.
bool isModifierAlone(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

// The typed character; the four keys of the buttons by their codes, since
// the platform gives Enter the text of Return and Delete none.
QString typed(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Delete:
        return QString(QChar(127));
    default:
        return event.text();
    }
}

} // namespace

bool WinMain::Event_KeyDown(const QString &key)
{
    if (!Fncts::AinitProg || !Fncts::DrapMenu)
        return true;
    if (app().OpEnCours) {
        Fncts::BeepNbT(1);
        return false;
    }
    const auto button = std::find_if(std::begin(Keys), std::end(Keys),
                                     [&key](const KeyButton &k) { return key == QString(QChar(k.code)); });
    if (button == std::end(Keys))
        return false;

    DrapCopyCheck = Seams::keyboardModifiers().testAnyFlags(CopyModifiers);
    DragCanvas &canvas = *CanvPlateau();
    const auto sprite = std::find_if(canvas.mPics.begin(), canvas.mPics.end(),
                                     [button](const DragPicRef &pic) { return pic->id == button->id; });
    if (sprite == canvas.mPics.end()) {
        Fncts::MsgBox(Fncts::DevErrorText(QStringLiteral("KeyDown, ImgDrag = Nil !")));
        DrapCopyCheck = false;
        return false;
    }

    // The button flashes as under a click. No event is processed during the
    // pause, so the pressed button is painted before it.
    const DragPicRef pic = *sprite;
    canvas.BtnOkEffOn = true;
    pic->image = button->pressed();
    canvas.RafraichBuffer(true);
    canvas.repaint();
    Fncts::Pause(10, false);
    pic->image = button->normal();
    canvas.RafraichBuffer(true);
    canvas.BtnOkEffOn = false;

    if (button->validates) {
        BtnValider();
    } else if (DrapCopyCheck) {
        Fncts::DrapMenu = false;
        CopieEssai(false);
    } else {
        BtnEffacer();
    }
    return false;
}

void WinMain::keyPressEvent(QKeyEvent *event)
{
    // A key not taken goes on to the platform's own handling.
    if (isModifierAlone(event->key()) || !Event_KeyDown(typed(*event)))
        QMainWindow::keyPressEvent(event);
}
