// Put before all of the game's JavaScript, the preloaded files' loader included. Under node
// (the headless runner) the page's files are found beside this script rather than in the
// working folder. This emscripten would hand the wasm's path to node's own fetch, which takes
// only URLs; without fetch it reads the file from the disk. In a browser it does nothing.
if (typeof process === 'object' && process.versions && process.versions.node) {
  const path = require('path');
  const here = path.dirname(require('fs').realpathSync(__filename));
  globalThis.fetch = undefined;
  var Module = { locateFile: (name) => path.join(here, name) };
}
