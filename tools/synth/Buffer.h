#pragma once

#include <cstddef>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Mono samples, nominally in [-1, 1].
using Buffer = std::vector<float>;

std::size_t samplesFor(double seconds);
// When sample number `index` plays, in seconds from the start.
double timeOf(std::size_t index);
double secondsOf(const Buffer& buffer);
Buffer silence(double seconds);

// Adds `source` × `gain` into `target` starting at `atSeconds`, growing `target` as needed.
void mixInto(Buffer& target, const Buffer& source, double atSeconds, float gain = 1.0f);
// Like mixInto, but what runs past the end of `target` wraps to its start, so a loop
// rings on into its own beginning.
void mixWrapped(Buffer& target, const Buffer& source, double atSeconds, float gain = 1.0f);

// The buffer with every sample multiplied by `gain`.
Buffer scaled(Buffer buffer, float gain);

float peakOf(const Buffer& buffer);
// Scales the buffer so that its loudest sample sits at `peakDb` dBFS.
void normalise(Buffer& buffer, double peakDb);
// Short linear ramps at both ends, so a clip never starts or stops with a click.
void fadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds);

double decibelsOf(float amplitude);

} // namespace synth
