#include "Seams.h"
#include "Sound.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void realPlainMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void Seams::useDesktop()
{
    systemBeep = [] { QApplication::beep(); };
    startSound = [](Sound &sound) { sound.playNow(); };
    keyboardModifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    plainMessage = realPlainMessage;
}
