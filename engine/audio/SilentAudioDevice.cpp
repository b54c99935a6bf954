/*
 * Keeps account, by the real-time clock, of what each channel would be playing. Nothing runs in
 * the background: play notes when the clip will end, and isPlaying compares that with the current
 * time. Calls go through find, which gives null for a number out of range or a closed channel, so
 * they then do nothing. openChannels and loopsPlaying describe the state for a device that takes
 * over.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace engine {

int SilentAudioDevice::openChannel()
{
    // The lowest closed slot is reused: with 0 and 2 open, the next channel is 1.
    auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.open; });
    if (free == channels_.end()) free = channels_.insert(channels_.end(), Channel{});
    *free = Channel{};
    free->open = true;
    return static_cast<int>(free - channels_.begin());
}

void SilentAudioDevice::closeChannel(int channel)
{
    // The slot is reset but not erased, since erasing would shift the numbers other sources hold.
    if (Channel* c = find(channel)) *c = Channel{};
}

void SilentAudioDevice::play(int channel, const AudioClip& clip, float volume, bool loop)
{
    Channel* c = find(channel);
    if (c == nullptr) return;
    // Only a loop is handed to the sound card, so only a loop's clip is kept.
    if (loop) {
        c->clip = clip;
    } else {
        c->clip.reset();
    }
    c->volume = volume;
    c->playing = true;
    c->loop = loop;
    c->held = false;
    // A 2.5 s clip started at 10.0 ends at 12.5. Paused at 11.0 it has 1.5 left, and resumed at
    // 20.0 it ends at 21.5.
    c->endsAt = Time::realtimeSinceStartup() + clip.length();
}

void SilentAudioDevice::stop(int channel)
{
    if (Channel* c = find(channel)) {
        c->playing = false;
        c->held = false;
    }
}

void SilentAudioDevice::pause(int channel)
{
    Channel* c = find(channel);
    // A second pause would measure again from an end time that is out of date, so a held channel
    // is left alone.
    if (c == nullptr || c->held || !isPlaying(channel)) return;
    c->held = true;
    // Negative for a loop held after its first round, which does no harm because isPlaying ignores
    // a loop's end time.
    c->left = c->endsAt - Time::realtimeSinceStartup();
}

void SilentAudioDevice::resume(int channel)
{
    Channel* c = find(channel);
    if (c == nullptr || !c->held) return;
    c->held = false;
    c->endsAt = Time::realtimeSinceStartup() + c->left;
}

void SilentAudioDevice::setVolume(int channel, float volume)
{
    if (Channel* c = find(channel)) c->volume = volume;
}

std::vector<bool> SilentAudioDevice::openChannels() const
{
    // Closed channels are listed too, so that the index stays the channel number.
    std::vector<bool> open;
    for (const Channel& c : channels_) open.push_back(c.open);
    return open;
}

std::vector<SilentAudioDevice::Loop> SilentAudioDevice::loopsPlaying() const
{
    std::vector<Loop> loops;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const Channel& c = channels_[i];
        if (c.open && c.playing && c.loop && c.clip) loops.push_back({static_cast<int>(i), *c.clip, c.volume, c.held});
    }
    return loops;
}

bool SilentAudioDevice::isPlaying(int channel) const
{
    const Channel* c = find(channel);
    // The playing flag stays set when a clip runs out; for a clip that neither loops nor is held,
    // the clock decides.
    return c != nullptr && c->playing && (c->loop || c->held || Time::realtimeSinceStartup() < c->endsAt);
}

SilentAudioDevice::Channel* SilentAudioDevice::find(int channel)
{
    // Casting const away is sound because this overload is called on a non-const device.
    return const_cast<Channel*>(std::as_const(*this).find(channel));
}

const SilentAudioDevice::Channel* SilentAudioDevice::find(int channel) const
{
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    return c.open ? &c : nullptr;
}

} // namespace engine
