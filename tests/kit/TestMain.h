#pragma once
// Test programs run inside the program's own application object.
#include "shell/App.h"
#include <QTest>

// Runs the test functions of `test` as Qt Test does with these arguments;
// "-all-but" followed by names runs every test function but those (CTest
// runs a program in parts, each part its functions by name, the rest by
// this: a function added later runs too).
int runTests(QObject *test, int argc, char **argv);

#define KOLVENDA_TEST_MAIN(TestObject)                 \
    int main(int argc, char **argv)                    \
    {                                                  \
        App application(argc, argv);                   \
        TestObject tc;                                 \
        QTEST_SET_MAIN_SOURCE_PATH                     \
        return runTests(&tc, argc, argv);              \
    }
