// Writes every audio clip of the game as a WAV file under the resource folder given
// on the command line, and prints each clip's length and peak.

#include "tools/synth/Clips.h"
#include "tools/synth/Wav.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCE_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        for (const synth::ClipInfo& clip : synth::kClips) {
            const synth::Buffer samples = synth::renderClip(clip);
            const std::filesystem::path path = root / synth::wavPathOf(clip);
            synth::writeWav(path, samples);
            std::printf("%7.2f s  peak %5.1f dBFS  %s\n", synth::secondsOf(samples),
                        synth::decibelsOf(synth::peakOf(samples)), path.string().c_str());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hookstone_synth: %s\n", error.what());
        return 1;
    }
    return 0;
}
