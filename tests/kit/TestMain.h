#pragma once
// Test programs run inside the program's own application object.
#include "shell/App.h"
#include <QTest>

#define KOLVENDA_TEST_MAIN(TestObject)                 \
    int main(int argc, char **argv)                    \
    {                                                  \
        App application(argc, argv);                   \
        TestObject tc;                                 \
        QTEST_SET_MAIN_SOURCE_PATH                     \
        return QTest::qExec(&tc, argc, argv);          \
    }
