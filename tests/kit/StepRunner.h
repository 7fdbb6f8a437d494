#pragma once
// Runs the main window's step machine without waiting for its timer.
#include <QStringList>

class WinMain;

// Runs the armed steps one after the other, each as if the step timer had
// fired, until nothing is armed, the step `before` is next (it is not run)
// or `limit` steps have run. Returns "step@period" for each step run, where
// period is the delay it was armed with; a run of n equal entries is given
// once as "step@period×n".
QStringList runSteps(WinMain &w, qint16 before = 0, int limit = 1000);
