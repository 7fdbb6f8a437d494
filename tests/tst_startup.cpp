#include "TestMain.h"
#include "board/DragCanvas.h"
#include "shell/WinMain.h"

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void mainWindowHasTheBoardSize()
    {
        WinMain &w = winMain();
        QCOMPARE(&w, &winMain());
        QCOMPARE(w.CanvPlateau()->size(), QSize(266, 456));
        QCOMPARE(w.windowTitle(), QStringLiteral("Kolvenda"));
    }
};

KOLVENDA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
