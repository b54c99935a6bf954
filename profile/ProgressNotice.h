#pragma once

// What the player is told about the saved progress, each once a run: that it can't be saved
// now (the saved progress could only be read, or a commit failed: a full disk), and that the
// store found its file damaged and set it aside, so the game starts afresh. The log has the
// details, the files' names among them; the store keeps trying to save.
class ProgressNotice {
public:
    static constexpr const char* text = "Progress can't be saved now";
    static constexpr const char* damagedText = "Saved progress was damaged and set aside";

    // True the first time it is asked while the store can't save, false ever after; the
    // caller shows `text`.
    static bool due();
    // True the first time it is asked after the store moved a damaged file aside, false ever
    // after; the caller shows `damagedText`.
    static bool damagedDue();

    static bool told;
    static bool toldDamaged;
};
