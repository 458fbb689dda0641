#pragma once

#include <QDateTime>

#include <functional>

// What a run reads from the world besides its files: the time and a seed for the
// noise filter. The window and the tool take the system's; tests fix them.
using RunClock = std::function<QDateTime()>;
using NoiseSeedSource = std::function<quint64()>;

// The local time now.
QDateTime SystemClock();
// A fresh seed from the system's generator, so every run's noise differs.
quint64 SystemNoiseSeed();
