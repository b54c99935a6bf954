#pragma once

#include "tools/synth/Buffer.h"

#include <filesystem>

namespace synth {

// Writes the samples as a RIFF/WAVE file: 16-bit PCM, mono, kSampleRate Hz. Samples
// outside [-1, 1] are clamped. Creates missing parent folders. Throws
// std::runtime_error naming the file when it cannot be written.
void writeWav(const std::filesystem::path& path, const Buffer& samples);

} // namespace synth
