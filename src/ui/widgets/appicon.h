#pragma once

#include <QIcon>

// The program's icon, drawn once: a framed picture with a quill-coloured corner.
QIcon QuillomarIcon();
