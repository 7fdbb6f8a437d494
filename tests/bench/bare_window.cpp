// The yardstick of the start-up benchmark: the barest Qt Widgets main
// window with a menu and a label, of the board's size.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.menuBar()->addMenu(QStringLiteral("Partie"))->addAction(QStringLiteral("Quitter"));
    window.setCentralWidget(new QLabel(QStringLiteral("Kolvenda")));
    window.setFixedSize(266, 456);
    window.show();
    return application.exec();
}
