#include "shell/App.h"

int main(int argc, char **argv)
{
    App::declareToPlatform();
    App application(argc, argv);
    return application.run();
}
