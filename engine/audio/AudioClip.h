#pragma once

#include "engine/core/Fields.h"

#include <memory>
#include <string>

namespace engine {

// A sound loaded by resource path from "<path>.ogg" or "<path>.wav" under the content folders.
class AudioClip {
public:
    // Ogg Vorbis for long pieces (music), kept compressed; WAV for short effects.
    enum class Format { Wav, Ogg };

    // The clip of a resource, read once and shared; an Ogg file is taken before a WAV file in
    // the same folder. Empty when the file is missing or unreadable; the first failure of each path is logged in one line naming it, and a
    // later call looks again, so a clip that appears is picked up.
    static std::shared_ptr<const AudioClip> load(const std::string& path);
    static void clearCache();

    AudioClip(std::string path, std::string file, Format format, double length);

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    Format format() const { return format_; }
    // Seconds of sound.
    double length() const { return length_; }

private:
    std::string path_;
    std::string file_;
    Format format_;
    double length_;
};

// A clip in data is its resource path; a missing one leaves the field empty (logged by load).
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static std::string load(const nlohmann::json& j, std::shared_ptr<const AudioClip>& v, const LoadContext&);
    static nlohmann::json dump(const std::shared_ptr<const AudioClip>& v);
};

} // namespace engine
