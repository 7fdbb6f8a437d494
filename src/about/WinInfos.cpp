#include "WinInfos.h"
#include "AboutLinks.h"
#include "Appearance.h"
#include "BuildInformation.h"
#include "ClickGestures.h"
#include "dialogs/Canvas.h"
#include "dialogs/NewControl.h"
#include "imagery/PictureResources.h"
#include "imagery/SoundResources.h"
#include "support/Conversions.h"
#include "support/Globals.h"
#include "support/Localisation.h"
#include "support/Seams.h"
#include "support/SoundPlayer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace {

constexpr QColor Black(0, 0, 0);
constexpr QColor Blue(0, 0, 255);
constexpr QColor White(255, 255, 255);

struct TextStyle
{
    int size;
    bool bold = false;
    bool underline = false;
};

// The system font at a size in the window's own units, those of its geometry,
// so that each text fits the control drawn for it.
QFont systemFont(const TextStyle &style)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(style.size);
    font.setBold(style.bold);
    font.setUnderline(style.underline);
    font.setItalic(false);
    return font;
}

void setColour(QWidget *control, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}

QLabel *newLabel(QWidget *window, const char *name, const QRect &place, const TextStyle &style,
                 Qt::Alignment alignment, const QColor &colour, const QString &text)
{
    auto *label = newControl<QLabel>(window, name, place.left(), place.top(), place.width(), place.height());
    setColour(label, QPalette::WindowText, colour);
    // Texts come from the interface texts: shown as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setText(text);
    label->setFont(systemFont(style));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// A link label: blue, underlined, single line.
QLabel *newLink(QWidget *window, const char *name, const QRect &place, Qt::Alignment alignment, const QString &text)
{
    return newLabel(window, name, place, {10, false, true}, alignment, Blue, text);
}

void drawPicture(QPainter &painter, const PictureRef &picture)
{
    if (picture)
        picture->draw(painter, QPointF(0, 0));
}

} // namespace

WinInfos::WinInfos()
    : ModalDialog(Kind::Movable)
{
    Layout();
    CreateControls();
}

void WinInfos::Layout()
{
    setWindowTitle(Localisation::Menu_AppleApropos());
    setFixedSize(430, 480);
}

void WinInfos::CreateControls()
{
    mStaticTextVersion = newLabel(this, "StaticTextVersion", {310, 151, 100, 16}, {10, true}, Qt::AlignRight, Black,
                                  QStringLiteral("v."));
    mStTextCopRight = newLabel(this, "StTextCopRight", {20, 179, 390, 16}, {10}, Qt::AlignHCenter, Black,
                               Localisation::Infos_StTextCopRight());

    mTexteInfo = newControl<QTextEdit>(this, "TexteInfo", 20, 205, 390, 162);
    QPalette palette = mTexteInfo->palette();
    palette.setColor(QPalette::Text, Black);
    palette.setColor(QPalette::Base, White);
    // The selection shows only while the text is active.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, White);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Black);
    mTexteInfo->setPalette(palette);
    mTexteInfo->setFont(systemFont({11}));
    mTexteInfo->setReadOnly(true);
    mTexteInfo->setTabChangesFocus(true);
    mTexteInfo->setLineWrapMode(QTextEdit::WidgetWidth);
    mTexteInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mTexteInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTexteInfo->setFrameShape(QFrame::StyledPanel);
    mTexteInfo->setPlainText(Localisation::Infos_Texte());

    mBoutonOk = newControl<QPushButton>(this, "BoutonOk", 336, 440, 74, 20);
    mBoutonOk->setText(Localisation::Btn_Ok());
    mBoutonOk->setDefault(true);
    connect(mBoutonOk, &QPushButton::clicked, this, &WinInfos::BoutonOk_Pressed);

    mStaticTextNomProg = newLabel(this, "StaticTextNomProg", {111, 139, 208, 36}, {16, true}, Qt::AlignHCenter, Black,
                                  QStringLiteral("Kolvenda"));
    mWeb2 = newLink(this, "Web2", {20, 375, 190, 12}, Qt::AlignLeft, AboutLinks::makersSite());
    mWeb1 = newLink(this, "Web1", {20, 390, 190, 12}, Qt::AlignLeft, AboutLinks::makersSite());
    mWeb1->hide();
    mEmail2 = newLink(this, "Email2", {250, 375, 160, 12}, Qt::AlignRight, AboutLinks::authorsMail());
    mEmail1 = newLink(this, "Email1", {250, 390, 160, 12}, Qt::AlignRight, AboutLinks::authorsMail());
    mEmail1->hide();

    mCanvDevLogo = newControl<Canvas>(this, "CanvDevLogo", 20, 439, 148, 22);
    mCanvDevLogo->Paint = [this](QPainter &painter) { CanvDevLogo_Paint(painter); };
    mCanvIcon = newControl<Canvas>(this, "CanvIcon", 151, 14, 128, 128);
    mCanvIcon->Paint = [this](QPainter &painter) { CanvIcon_Paint(painter); };
    addLabBlockUI();

    using Pointer = ClickGestures::Pointer;
    new ClickGestures(mStaticTextVersion, Pointer::Unchanged, [this] { StaticTextVersion_MouseUp(); });
    for (QLabel *web : {mWeb2, mWeb1})
        new ClickGestures(web, Pointer::Link, [this, web] { Web_MouseUp(web); });
    for (QLabel *mail : {mEmail2, mEmail1})
        new ClickGestures(mail, Pointer::Link, [this, mail] { Email_MouseUp(mail); });
    new ClickGestures(mCanvDevLogo, Pointer::Link, [this] { CanvDevLogo_MouseUp(); });
}

void WinInfos::setUpWindow()
{
    mTexteInfo->setPlainText(Localisation::Infos_Texte());
    mStaticTextVersion->setText(QStringLiteral("v.") + QCoreApplication::applicationVersion());
    mStaticTextVersion->setToolTip(buildInformation() + Localisation::Infos_StTextVersion());
    mStTextCopRight->setText(QString::fromUtf8(Fncts::Copyright) + QLatin1Char(' ')
                             + Localisation::Infos_StTextCopRight());
}

void WinInfos::StaticTextVersion_MouseUp()
{
    if (!(Seams::keyboardModifiers() & Qt::AltModifier))
        return;
    Fncts::PlayT(Sounds::Bip(), false);
    Fncts::PressPapTxt(buildInformation());
}

void WinInfos::BoutonOk_Pressed()
{
    FermeFentr();
}

void WinInfos::closeAsCancelled()
{
    BoutonOk_Pressed();
}

void WinInfos::Web_MouseUp(const QLabel *label)
{
    QDesktopServices::openUrl(QUrl(label->text()));
}

void WinInfos::Email_MouseUp(const QLabel *label)
{
    QDesktopServices::openUrl(AboutLinks::mailTo(label->text(), mailSubject()));
}

void WinInfos::CanvDevLogo_Paint(QPainter &painter)
{
    const bool dark = isDarkAppearance(mCanvDevLogo->palette());
    drawPicture(painter, dark ? Pictures::Ombrik_Logo_Dm() : Pictures::Ombrik_Logo_Lm());
}

void WinInfos::CanvDevLogo_MouseUp()
{
    QDesktopServices::openUrl(AboutLinks::buildToolSite());
}

void WinInfos::CanvIcon_Paint(QPainter &painter)
{
    drawPicture(painter, Pictures::IconApp_128());
}

WinInfos &winInfos()
{
    static QPointer<WinInfos> open;
    return openDialog(open, [] { return new WinInfos; });
}
