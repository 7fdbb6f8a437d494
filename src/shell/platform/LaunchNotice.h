#pragma once
// Something a launch tells: the player, in the interface's words with what
// the player can do, looked up when it is shown (once the application has
// installed its translation); the developers, in English, on standard error
// as soon as it happens, which is all a launch with no display to reach
// says.
#include <QString>
#include <functional>

struct LaunchNotice
{
    std::function<QString()> forPlayer;
    QString detail;
};
