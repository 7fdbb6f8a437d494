#pragma once
// A launch that is only to tell the player something (refused) has said it
// on standard error already (SingleInstance). Where Qt can reach no display
// to show it too, Qt ends the program with a fatal message that advises
// reinstalling it, and aborts; while this object lives, such a launch ends
// with status 1 instead, its own refusal's.
class RefusedWithoutDisplay
{
public:
    explicit RefusedWithoutDisplay(bool refused);
    ~RefusedWithoutDisplay();
    RefusedWithoutDisplay(const RefusedWithoutDisplay &) = delete;
    RefusedWithoutDisplay &operator=(const RefusedWithoutDisplay &) = delete;

private:
    bool mRefused;
};
