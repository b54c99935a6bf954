#pragma once

#include "tools/synth/Buffer.h"

#include <filesystem>

namespace synth {

// Writes the samples as an Ogg Vorbis file, mono, kSampleRate Hz, at a Vorbis VBR quality
// from -0.1 (smallest) to 1.0. The stream holds exactly the samples given, so a clip that
// loops keeps its length to the sample. The same samples always give the same file.
// Creates missing parent folders. Throws std::runtime_error naming the file when it
// cannot be encoded or written.
void writeOgg(const std::filesystem::path& path, const Buffer& samples, float quality);

} // namespace synth
