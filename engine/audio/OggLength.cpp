#include "engine/audio/OggLength.h"

// Only ov_fopen is used; the library's static stdio callbacks would go unused.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace engine {

double OggLength::read(const std::string& file, std::string& problem)
{
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) {
        problem = file + " is not a readable Ogg Vorbis file";
        return -1.0;
    }
    const double length = ov_time_total(&vorbis, -1);
    ov_clear(&vorbis);
    if (length < 0.0) problem = file + " has no length (an unfinished Ogg Vorbis stream)";
    return length;
}

} // namespace engine
