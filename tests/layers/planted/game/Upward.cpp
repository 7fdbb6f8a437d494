// A rule that reaches the main window: the layer check must refuse it.
#include "game/GameState.h"
#include "shell/WinMain.h"
