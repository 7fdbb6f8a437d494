#pragma once
// The 20 named sounds, in the order of their getters.
#define KOLVENDA_SOUNDS(X) \
    X(Bip) X(Beep3) X(Bravo) X(Aaah_decuC) X(Buzzer) \
    X(Carillon) X(Diapo) X(Enterprise_3) X(Enterprise_4) X(Glass_t) \
    X(Good_Bad) X(He) X(Pong2003) X(Pouet) X(RadioBeep_t) \
    X(Tic) X(Boiiing) X(Whit) X(WindUp) X(Zoum) \

