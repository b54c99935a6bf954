#pragma once

// The rewarded-video protocol's last step, run by every asking screen each frame: once the
// video has closed, both flags go back to false, and the answer is true (grant now) only if
// the video earned its reward. So a reward is granted exactly once, on the frame after the close.
inline bool takeRewardedGrant(bool& rewarded, bool& closed)
{
    if (!closed) return false;
    const bool grant = rewarded;
    rewarded = false;
    closed = false;
    return grant;
}
