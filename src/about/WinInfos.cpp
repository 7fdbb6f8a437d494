#include "WinInfos.h"
#include "imagery/PictureResources.h"
#include "support/Globals.h"
#include "support/Localisation.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The program's icon at its own size.
class IconCanvas : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (const PictureRef icon = Pictures::IconApp_128()) {
            QPainter painter(this);
            icon->draw(painter, QPointF(0, 0));
        }
    }
};

QLabel *label(QWidget *parent, const QString &text, const QRect &geometry, int points, bool bold,
              Qt::Alignment alignment)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(geometry);
    QFont font = l->font();
    font.setPointSize(points);
    font.setBold(bold);
    l->setFont(font);
    l->setAlignment(alignment | Qt::AlignVCenter);
    return l;
}

} // namespace

WinInfos::WinInfos()
{
    setWindowTitle(Localisation::Menu_AppleApropos());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(430, 480);

    (new IconCanvas(this))->setGeometry(151, 14, 128, 128);
    label(this, QStringLiteral("Kolvenda"), QRect(111, 139, 208, 36), 16, true, Qt::AlignHCenter);
    label(this, QCoreApplication::applicationVersion(), QRect(310, 151, 100, 16), 10, true, Qt::AlignRight);
    label(this, QString::fromUtf8(Fncts::Copyright) + QLatin1Char(' ') + Localisation::Infos_StTextCopRight(), QRect(20, 179, 390, 16),
          10, false, Qt::AlignHCenter);

    auto *text = new QTextEdit(this);
    text->setGeometry(20, 205, 390, 162);
    text->setReadOnly(true);
    text->setPlainText(Localisation::Infos_Texte());
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *ok = new QPushButton(Localisation::Btn_Ok(), this);
    ok->setGeometry(336, 440, 74, 20);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

int WinInfos::exec()
{
    const bool idle = Fncts::DrapMenu;
    Fncts::DrapMenu = false;
    setWindowModality(Qt::ApplicationModal);
    const int answer = QDialog::exec();
    Fncts::DrapMenu = idle;
    return answer;
}

WinInfos &winInfos()
{
    static WinInfos *window = new WinInfos;
    return *window;
}
