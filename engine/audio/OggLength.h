#pragma once

#include <string>

namespace engine {

// Seconds of sound in an Ogg Vorbis file, from its stream headers without decoding it: the
// silent device needs a clip's length as much as the sound card does.
class OggLength {
public:
    // Negative, with the reason in `problem` naming the file, when it can't be read.
    static double read(const std::string& file, std::string& problem);
};

} // namespace engine
