// Stand-in of the save prompt until saving games is built: a modified game
// is never replaced, so nothing is lost before the player can save it.
#include "shell/App.h"

bool App::DiagSiPartEnCours(bool modified)
{
    return modified;
}
