#include "engine/audio/SilentAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace engine {

int SilentAudioDevice::openChannel()
{
    auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.open; });
    if (free == channels_.end()) free = channels_.insert(channels_.end(), Channel{});
    *free = Channel{};
    free->open = true;
    return static_cast<int>(free - channels_.begin());
}

void SilentAudioDevice::closeChannel(int channel)
{
    if (Channel* c = find(channel)) *c = Channel{};
}

void SilentAudioDevice::play(int channel, const AudioClip& clip, float /*volume*/, bool loop)
{
    Channel* c = find(channel);
    if (c == nullptr) return;
    c->playing = true;
    c->loop = loop;
    c->held = false;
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
    if (c == nullptr || c->held || !isPlaying(channel)) return;
    c->held = true;
    c->left = c->endsAt - Time::realtimeSinceStartup();
}

void SilentAudioDevice::resume(int channel)
{
    Channel* c = find(channel);
    if (c == nullptr || !c->held) return;
    c->held = false;
    c->endsAt = Time::realtimeSinceStartup() + c->left;
}

bool SilentAudioDevice::isPlaying(int channel) const
{
    const Channel* c = find(channel);
    return c != nullptr && c->playing && (c->loop || c->held || Time::realtimeSinceStartup() < c->endsAt);
}

SilentAudioDevice::Channel* SilentAudioDevice::find(int channel)
{
    return const_cast<Channel*>(std::as_const(*this).find(channel));
}

const SilentAudioDevice::Channel* SilentAudioDevice::find(int channel) const
{
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    return c.open ? &c : nullptr;
}

} // namespace engine
