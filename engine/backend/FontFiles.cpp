#include "engine/backend/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <filesystem>

namespace engine {

namespace {
const char* const regularFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const boldFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Only DejaVu Sans itself will do: the layout's text metrics are measured in it.
std::string match(bool bold)
{
    if (FcInit() == FcFalse) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (found == nullptr) return {};
    std::string file;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    // A regular face that fontconfig would embolden synthetically is not the bold face.
    FcBool embolden = FcFalse;
    FcPatternGetBool(found, FC_EMBOLDEN, 0, &embolden);
    if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::strcmp(reinterpret_cast<const char*>(family), "DejaVu Sans") == 0 &&
        FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && embolden == FcFalse) {
        file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(found);
    return file;
}
} // namespace

std::string FontFiles::find(bool bold)
{
    // Where Debian keeps it, fontconfig need not be asked: starting fontconfig costs the
    // window's first frame more than all its text.
    const std::string debian = bold ? boldFallback : regularFallback;
    std::error_code ec;
    if (std::filesystem::is_regular_file(debian, ec)) return debian;
    const std::string found = match(bold);
    return found.empty() ? debian : found;
}

} // namespace engine
