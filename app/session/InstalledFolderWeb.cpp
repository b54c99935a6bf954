#include "app/session/InstalledFolder.h"

// The page is never installed: its data is the build's, preloaded at the build tree's paths.
std::string InstalledFolder::find() { return {}; }
