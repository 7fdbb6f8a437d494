#pragma once
// The About window: the program's icon, name, version and rights notice, an
// information text on the game, the links to the maker's web site and to
// the author's mail, and the logo of the toolkit the program is built with.
// An Alt-click on the version copies the build information.
#include "dialogs/ModalDialog.h"

class Canvas;
class QLabel;
class QPainter;
class QPushButton;
class QTextEdit;

class WinInfos : public ModalDialog
{
    Q_OBJECT
public:
    WinInfos();

    QLabel *StaticTextVersion() const { return mStaticTextVersion; }
    QLabel *StTextCopRight() const { return mStTextCopRight; }
    QTextEdit *TexteInfo() const { return mTexteInfo; }
    QPushButton *BoutonOk() const { return mBoutonOk; }
    QLabel *StaticTextNomProg() const { return mStaticTextNomProg; }
    QLabel *Web2() const { return mWeb2; }
    QLabel *Web1() const { return mWeb1; }
    QLabel *Email2() const { return mEmail2; }
    QLabel *Email1() const { return mEmail1; }
    Canvas *CanvDevLogo() const { return mCanvDevLogo; }
    Canvas *CanvIcon() const { return mCanvIcon; }

    // A release inside the version label: with Alt held at that moment, the
    // build information goes to the clipboard, confirmed by a sound that
    // plays even with sound effects off.
    void StaticTextVersion_MouseUp();
    void BoutonOk_Pressed();
    // The window's only answer is "Ok".
    void closeAsCancelled() override;
    // A release inside a link: its web address, or a mail to its address.
    void Web_MouseUp(const QLabel *label);
    void Email_MouseUp(const QLabel *label);
    void CanvDevLogo_Paint(QPainter &painter);
    void CanvDevLogo_MouseUp();
    void CanvIcon_Paint(QPainter &painter);

protected:
    // The texts of the opening: the information, the version and its
    // tooltip, the rights notice.
    void setUpWindow() override;

private:
    void Layout();
    void CreateControls();

    QLabel *mStaticTextVersion = nullptr;
    QLabel *mStTextCopRight = nullptr;
    QTextEdit *mTexteInfo = nullptr;
    QPushButton *mBoutonOk = nullptr;
    QLabel *mStaticTextNomProg = nullptr;
    QLabel *mWeb2 = nullptr;
    QLabel *mWeb1 = nullptr;
    QLabel *mEmail2 = nullptr;
    QLabel *mEmail1 = nullptr;
    Canvas *mCanvDevLogo = nullptr;
    Canvas *mCanvIcon = nullptr;
};

// The About window that is open, or a new one; the caller shows it modally.
WinInfos &winInfos();
