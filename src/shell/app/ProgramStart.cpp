// The program's start, before and into the event loop.
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/Menubar1.h"
#include "shell/platform/QuitRequests.h"
#include "shell/platform/SingleInstance.h"
#include "support/Localisation.h"
#include "support/MessageDialog.h"
#include "support/Ticks.h"

int App::run(SingleInstance &instance)
{
    // In the interface's words, now that its translation is installed, as
    // every refusal is told: one beep, then what the player can do.
    for (const LaunchNotice &notice : instance.notices()) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(notice.forPlayer(), QString(), Localisation::Btn_Ok(), QString(), QString(), 1, nullptr,
                           true);
    }
    // Two copies would both write the one preferences file at quit: a later
    // launch hands its documents to the copy that runs, and ends. Without a
    // lock the program cannot know that it runs alone: it does not start.
    switch (instance.launch()) {
    case SingleInstance::Launch::Refused:
        return 1;
    case SingleInstance::Launch::HandedOver:
        return 0;
    case SingleInstance::Launch::First:
        break;
    }
    instance.serve();
    connect(&instance, &SingleInstance::documentReceived, this,
            [this](const QString &path, const HandOverReceipt &receipt) {
                Event_DocumentOpened(QFileInfo(path), receipt);
            });
    // As the desktop does for a program launched again, the window comes
    // back at once, even while its documents wait for the game.
    connect(&instance, &SingleInstance::launched, this, [] {
        if (Fncts::AinitProg)
            winMain().bringBackOnScreen();
    });
    // A copy that quits takes no more documents: their launches open them
    // once it has ended.
    connect(this, &App::quitting, &instance, &SingleInstance::refuseFromNowOn);
    connect(this, &App::quitAbandoned, &instance, &SingleInstance::listenAgain);
    QuitRequests quitRequests;

    menubar1();
    bindMenuHandlers();
    Event_Opening();
    // A launch that waited for a copy that quit opens, itself, what that
    // copy did not take.
    for (const QString &path : instance.documentsToOpen())
        Event_DocumentOpened(QFileInfo(path));
    mInOwnEventLoop = true;
    return exec();
}
