#pragma once

#include "engine/core/Fields.h"

#include <memory>
#include <string>

namespace engine {

// A sound loaded by resource path from "<path>.wav" under the content folders.
class AudioClip {
public:
    // The clip of a resource, read once and shared. Empty when the file is missing or is not
    // a readable WAV; the first failure of each path is logged in one line naming it, and a
    // later call looks again, so a clip that appears is picked up.
    static std::shared_ptr<const AudioClip> load(const std::string& path);
    static void clearCache();

    AudioClip(std::string path, std::string file, double length);

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    // Seconds of sound.
    double length() const { return length_; }

private:
    std::string path_;
    std::string file_;
    double length_;
};

// A clip in data is its resource path; a missing one leaves the field empty (logged by load).
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static std::string load(const nlohmann::json& j, std::shared_ptr<const AudioClip>& v, const LoadContext&);
    static nlohmann::json dump(const std::shared_ptr<const AudioClip>& v);
};

} // namespace engine
