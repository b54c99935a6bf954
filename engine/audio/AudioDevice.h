#pragma once

namespace engine {

class AudioClip;

// Where audio sources play. Silent by default (headless, tests): nothing is heard, but a
// channel plays for as long as its clip lasts in real time. The windowed game asks for the
// sound card with openForWindow() once its first frame is up.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    static AudioDevice& current();
    // Opens the sound card through SDL_mixer. Where none opens (no card, a CI display) it
    // says so once in the log and the game plays on silently, exactly as headless. Sources
    // made before keep their channels, and their looping clips go on on the card.
    static void openForWindow();
    // Releases the sound card and goes back to the silent device (at exit, after the world).
    static void close();

    // A channel of its own for one source, until closeChannel gives it back.
    virtual int openChannel() = 0;
    virtual void closeChannel(int channel) = 0;
    // Starts the clip from its beginning, cutting off what the channel was playing.
    virtual void play(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(int channel) = 0;
    // Holds a playing channel where it is, until resume goes on from there. A held channel
    // still counts as playing: its sound is not over.
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    // 0..1, heard at once.
    virtual void setVolume(int channel, float volume) = 0;
    virtual bool isPlaying(int channel) const = 0;
};

} // namespace engine
