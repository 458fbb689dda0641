#pragma once

#include <QString>

namespace TestEnv {

// Keeps a test away from the user's files: test-mode standard paths and a private,
// empty application folder (QUILLOMAR_HOME). Call from initTestCase().
void isolate();

// The private application folder of this test program.
QString appHome();

} // namespace TestEnv
