#pragma once

#include <string>

// Where an installed game keeps its data: ../share/hookstone beside the executable.
class InstalledFolder {
public:
    // The folder, or "" when the executable is the build's own and reads the build tree's data.
    static std::string find();
};
