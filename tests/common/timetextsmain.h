#pragma once

#include <QTest>
#include <QtGlobal>

#include <ctime>

// Date and time texts are compared with written-out texts: the C locale's formats
// (long time "HH:mm:ss t") and, when a zone is given, that time zone, whatever the
// machine running the test uses. Set before the application first reads its locale.
inline void useWrittenOutTimeTexts(const char* zone) {
    qputenv("LC_ALL", "C.UTF-8");
    if (zone) {
        qputenv("TZ", zone);
        tzset();
    }
}

// The main of such a test: Application is the Qt application class it needs.
#define QM_TIME_TEXTS_MAIN(TestObject, Application, zone)                                                    \
    int main(int argc, char** argv) {                                                                        \
        useWrittenOutTimeTexts(zone);                                                                        \
        Application app(argc, argv);                                                                         \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
