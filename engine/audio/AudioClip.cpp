/*
 * Turns a resource path into a shared, immutable clip that knows its file, format and length but
 * holds no samples. AudioClip::load finds the file, answers from the cache if it can, and
 * otherwise measures the length with the reader for that format. Failures are logged once per path
 * and never cached, so the next call tries again. The field codec goes through the same load, and
 * writes a clip back as its resource path.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/OggLength.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <SDL.h>

#include <map>
#include <set>

namespace engine {

namespace {
struct Cache {
    // Keyed by the file found, while reported is keyed by resource path. A cached clip keeps the
    // path it was first loaded with.
    std::map<std::string, std::shared_ptr<const AudioClip>> byFile;
    std::set<std::string> reported;
};

Cache& cache()
{
    // Built on first use, so a load during static initialisation finds it ready.
    static Cache c;
    return c;
}

// Logs each failing path once: the game asks again on every play, some sounds every frame.
void reportOnce(const std::string& path, const std::string& problem)
{
    if (cache().reported.insert(path).second) Log::line("audio clip '" + path + "': " + problem);
}

// Seconds of sound in a WAV file; negative (with the reason in `problem`) when it can't be read.
double readWavLength(const std::string& file, std::string& problem)
{
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &samples, &bytes) == nullptr) {
        problem = file + " is not a readable WAV file (" + SDL_GetError() + ")";
        return -1.0;
    }
    // The samples were needed only for their byte count.
    SDL_FreeWAV(samples);
    // For example 44100 Hz, 2 channels and 16 bits make 176400 bytes a second, so 352800 bytes
    // last 2 seconds.
    const double bytesPerSecond = double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (bytesPerSecond <= 0.0) {
        problem = file + " has no usable sample format";
        return -1.0;
    }
    return bytes / bytesPerSecond;
}

bool endsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
} // namespace

AudioClip::AudioClip(std::string path, std::string file, Format format, double length)
    : path_(std::move(path)), file_(std::move(file)), format_(format), length_(length)
{
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& path)
{
    const std::string file = Resources::findAny(path, {".ogg", ".wav"});
    if (file.empty()) {
        reportOnce(path, "no file \"" + path + ".ogg\" or \"" + path + ".wav\" in the resource folders");
        return nullptr;
    }
    auto& byFile = cache().byFile;
    if (auto it = byFile.find(file); it != byFile.end()) return it->second;
    const Format format = endsWith(file, ".ogg") ? Format::Ogg : Format::Wav;
    std::string problem;
    const double length = format == Format::Ogg ? OggLength::read(file, problem) : readWavLength(file, problem);
    // Only a negative length is a failure; a file with no samples still gives a clip, of length 0.
    if (length < 0.0) {
        reportOnce(path, problem);
        return nullptr;
    }
    auto clip = std::make_shared<const AudioClip>(path, file, format, length);
    byFile[file] = clip;
    return clip;
}

void AudioClip::clearCache()
{
    // Clips still held elsewhere live on through their shared pointers.
    cache().byFile.clear();
    cache().reported.clear();
}

std::string FieldCodec<std::shared_ptr<const AudioClip>>::load(const nlohmann::json& j,
                                                                std::shared_ptr<const AudioClip>& v,
                                                                const LoadContext&)
{
    if (j.is_null()) {
        v = nullptr;
        return {};
    }
    if (!j.is_string()) return expected("a clip's resource path", j);
    // A clip that fails to load is not reported as a data error; the field just ends up null.
    v = AudioClip::load(j.get<std::string>());
    return {};
}

nlohmann::json FieldCodec<std::shared_ptr<const AudioClip>>::dump(const std::shared_ptr<const AudioClip>& v)
{
    return v ? nlohmann::json(v->path()) : nlohmann::json(nullptr);
}

} // namespace engine
