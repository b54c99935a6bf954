#pragma once

#include <string>

// One game per data folder: an advisory lock (flock) on "hookstone.lock" in the folder,
// held for the whole run. Two games on one folder would each keep their own copy of the
// profile and the last to write would silently undo the other's progress.
class DataFolderLock {
public:
    enum class Result {
        Held,       // this run owns the folder
        InUse,      // another running game owns it; it is left exactly as it was
        Unavailable // no lock file can be made (a read-only folder, where nothing is written anyway)
    };

    // Takes the lock on `directory` and writes this process's id into the lock file.
    // `message` says who holds the folder (InUse) or why there is no lock (Unavailable).
    static Result acquire(const std::string& directory, std::string& message);
    // Lets go of the lock (also done by the system when the process ends, even on a crash).
    static void release();
};
