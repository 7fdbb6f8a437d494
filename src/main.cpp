#include "shell/App.h"
#include "shell/platform/CommandLine.h"
#include "shell/platform/DisplayOutOfReach.h"
#include "shell/platform/QtPlatform.h"
#include "shell/platform/RefusedWithoutDisplay.h"
#include "shell/platform/SingleInstance.h"

int main(int argc, char **argv)
{
    // Before the command line is read: its options depend on the platform.
    QtPlatform::ProgramChoice platform;
    App::declareToPlatform();
    // A later launch hands its documents over before anything of the
    // interface is made: it needs a display only to tell something.
    QtPlatform::Choice chosen;
    SingleInstance instance;
    instance.start(CommandLine::documents(argc, argv, &chosen));
    if (instance.done())
        return 0;
    // Qt would abort with a message of its own where it reaches no display.
    DisplayOutOfReach display(chosen);
    if (display.told(instance.launch() == SingleInstance::Launch::Refused, argc, argv))
        return 1;
    const RefusedWithoutDisplay refused(instance.launch() == SingleInstance::Launch::Refused);
    App application(argc, argv);
    platform.end();
    display.end();
    return application.run(instance);
}
