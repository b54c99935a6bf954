#pragma once

#include <string>

namespace engine {

// The files of DejaVu Sans (regular and bold) the text is drawn in: Debian's, or else asked of
// fontconfig, so that a system keeping its fonts elsewhere still has them.
class FontFiles {
public:
    static std::string find(bool bold);
};

} // namespace engine
