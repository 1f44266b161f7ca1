// Long tests (programs killed at random moments, copies racing on one file) run under their
// own CTest entry, labelled "slow" (ctest -L slow runs them, ctest -LE slow the rest in
// seconds); the test's quick entry passes them over. See tests/CMakeLists.txt.
#pragma once

#include <QTest>

#define SLOW_TEST()                                                                        \
    do {                                                                                   \
        if (qEnvironmentVariableIsSet("MIRABANTO_QUICK_TESTS"))                            \
            QSKIP("long: run by the entry labelled slow");                                 \
    } while (false)
