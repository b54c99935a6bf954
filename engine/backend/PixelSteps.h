#pragma once

namespace engine {

// Pixel sizes that textures are made at: a size rounded up to steps of about 9 %, so that a
// picture or text that grows (a popup zooming in) makes a new texture now and then, not every
// frame; the texture is then drawn a little smaller than it was made.
int snapUpToStep(float pixels);

} // namespace engine
