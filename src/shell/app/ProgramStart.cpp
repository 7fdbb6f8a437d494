// The program's start, before and into the event loop.
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/menus/Menubar1.h"
#include "shell/platform/QuitRequests.h"
#include "shell/platform/SingleInstance.h"
#include "support/MsgBox.h"

int App::run(SingleInstance &instance)
{
    for (const QString &notice : instance.notices())
        Fncts::MsgBox(notice);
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
    // As the desktop does for a program launched again, the window comes to
    // the front.
    connect(&instance, &SingleInstance::launched, this, [] {
        if (Fncts::AinitProg) {
            winMain().raise();
            winMain().activateWindow();
        }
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
