#include "engine/backend/FontFiles.h"

namespace engine {

// The page has no fontconfig: it preloads DejaVu Sans at Debian's own paths.
std::string FontFiles::find(bool bold)
{
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

} // namespace engine
