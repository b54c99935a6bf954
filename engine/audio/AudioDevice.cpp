/*
 * Owns the one device all sources play on, silent from first use and replaced by openForWindow and
 * close. A reference from current() dies with that replacement, so fetch it anew for each call.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

#include <memory>

namespace engine {

namespace {
std::unique_ptr<AudioDevice>& device()
{
    static std::unique_ptr<AudioDevice> d = std::make_unique<SilentAudioDevice>();
    return d;
}
} // namespace

AudioDevice& AudioDevice::current() { return *device(); }

void AudioDevice::openForWindow()
{
    if (dynamic_cast<MixerAudioDevice*>(device().get()) != nullptr) return;
    std::string problem;
    std::unique_ptr<MixerAudioDevice> mixer = MixerAudioDevice::open(problem);
    if (!mixer) {
        Log::line("audio: no sound device (" + problem + "); the game plays on without sound");
        return;
    }
    // Must come before the assignment below, which destroys the silent device and its record of
    // channels and loops.
    if (auto* silent = dynamic_cast<SilentAudioDevice*>(device().get())) mixer->takeOver(*silent);
    device() = std::move(mixer);
}

void AudioDevice::close() { device() = std::make_unique<SilentAudioDevice>(); }

} // namespace engine
