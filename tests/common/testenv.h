#pragma once

#include <QString>
#include <QtGlobal>

namespace TestEnv {

// Keeps a test away from the user's files: test-mode standard paths and a private,
// empty application folder (QUILLOMAR_HOME). Call from initTestCase().
void isolate();

// The private application folder of this test program.
QString appHome();

// The processor time of the calling thread in milliseconds: a machine busy with other
// work does not stretch it, so a bound on it tells linear work from quadratic work.
qint64 threadCpuMs();

} // namespace TestEnv
