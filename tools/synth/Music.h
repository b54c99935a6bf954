#pragma once

#include "tools/synth/Buffer.h"

namespace synth {

// The main-menu tune: a 32-second country hoedown in G (banjo, strummed guitar,
// boom-chick bass, brushed drums).
Buffer menuMusic();

// The level tune: a 32-second driving chiptune in D (square lead, arpeggio, pumping
// bass, four-on-the-floor drums), faster and brighter than the menu.
Buffer levelMusic();

} // namespace synth
