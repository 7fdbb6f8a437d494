// The yardstick of the start-up benchmark: the barest Qt Widgets program
// showing a window of the board's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(266, 456);
    window.show();
    return application.exec();
}
