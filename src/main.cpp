#include "shell/App.h"
#include "shell/WinMain.h"

int main(int argc, char **argv)
{
    App application(argc, argv);
    winMain().show();
    return application.exec();
}
