#pragma once
// The widgets tests need one QApplication. It is never destroyed: at exit it
// would outlive Qt's own static data.

#include <QApplication>

inline QApplication *testApp()
{
    static int argc = 1;
    static char name[] = "tavolin-test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return app;
}
