#pragma once

#include <QString>
#include <array>

#include "galleryproject.h"

// The project as a document; never stored in the project file.
struct ProjectState {
    bool IsModified = false;
    QString ProjectName;
    bool IsUntitled = true;
    bool IsUntouchedNew = false;
    QString CurrentProjectFolder; // ends with "/" when set
    QString UntitledBaseName = "Gallery";
    int UntitledCounter = 0;
    QString ProjectFolder;
    std::array<Colour, 16> CustomColors{};
};
