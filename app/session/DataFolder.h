#pragma once

#include <string>

// The game's own data: scenes/, resources/ (pictures, layouts and the synthesized sounds)
// and render/. An installed game keeps it in ../share/hookstone beside its executable; the
// build tree reads the source tree's data/ and the build's generated sounds.
class DataFolder {
public:
    // Points the resources at the data folder: `asked` (--assets), else $HOOKSTONE_ASSETS,
    // else ../share/hookstone beside the executable, else the build tree's when the executable
    // is the build's own. Returns false with `problem` (naming the folder) when there is no
    // such folder or it lacks what the game needs to start.
    static bool use(const std::string& asked, std::string& problem);
    // The folder in use, for the log: the installed one or the build tree's data/.
    static std::string describe();

private:
    // What the resources now in use lack, or "" when they hold everything needed.
    static std::string missing();
};
