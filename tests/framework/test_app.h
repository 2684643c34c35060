#pragma once
// The widgets tests need one QApplication, made before the first test runs.

#include <QApplication>

inline QApplication *testApp()
{
    static int argc = 1;
    static char name[] = "tavolin-test";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return &app;
}
