/*
 * Supplies a run's default time and noise seed from the system.
 */
#include "clockandseed.h"

#include <QRandomGenerator>

QDateTime SystemClock() {
    return QDateTime::currentDateTime();
}

quint64 SystemNoiseSeed() {
    return QRandomGenerator::global()->generate64();
}
