#pragma once

// Whether the player has been told that progress can't be saved now: the saved progress
// could only be read, or a commit failed (a full disk). Told once a run; the store keeps
// trying to save and the log has the details.
class ProgressNotice {
public:
    static constexpr const char* text = "Progress can't be saved now";

    // True the first time it is asked while the store can't save, false ever after; the
    // caller shows `text`.
    static bool due();

    static bool told;
};
