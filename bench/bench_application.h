#pragma once

#include <QApplication>

// The one QApplication of the benchmark program, made by the first benchmark
// that needs widgets, offscreen unless the environment names a platform.
inline QApplication& bench_application() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "planora_bench";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own globals may be gone when static objects are.
    return *new QApplication(argc, argv);
}
