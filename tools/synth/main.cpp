// Writes every audio clip of the game under the resource folder given on the command
// line (music as Ogg Vorbis, effects as WAV), and prints each clip's length, peak and size.

#include "tools/synth/Clips.h"
#include "tools/synth/Ogg.h"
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
            const std::filesystem::path path = root / synth::filePathOf(clip);
            if (clip.kind == synth::ClipKind::Music) {
                synth::writeOgg(path, samples, synth::kMusicQuality);
                // The game would take the Ogg first anyway; the old file only takes room.
                std::filesystem::remove(root / synth::stalePathOf(clip));
            } else {
                synth::writeWav(path, samples);
            }
            std::printf("%7.2f s  peak %5.1f dBFS  %7.1f KB  %s\n", synth::secondsOf(samples),
                        synth::decibelsOf(synth::peakOf(samples)),
                        static_cast<double>(std::filesystem::file_size(path)) / 1024.0, path.string().c_str());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hookstone_synth: %s\n", error.what());
        return 1;
    }
    return 0;
}
