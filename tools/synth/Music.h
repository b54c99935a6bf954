#pragma once

#include "tools/synth/Buffer.h"

namespace synth {

// Both pieces loop: their end leads into their beginning and notes ringing past the end
// sound on at the start, so played over and over they have no seam.

// The main-menu tune: a 128-second country hoedown in G (banjo, strummed guitar,
// boom-chick bass, brushed drums), with a turn to C and a sparse breakdown.
Buffer menuMusic();

// The level tune: a 128-second driving chiptune in D (square lead, arpeggio, pumping
// bass, four-on-the-floor drums), faster and brighter than the menu, with a part in
// B minor and a half-time breakdown.
Buffer levelMusic();

} // namespace synth
