/*
 * Plays the opening of level 50 one frame at a time and checks that its tips take turns. In a
 * given frame at most one tip may be visible, and none while the opening sign exists. The loop
 * collects the names of the tips it has seen, and the checks after it compare them with the four
 * expected and look for a tip or a pause left over.
 */
#include "tests/frontend/FlowFixture.h"

#include "engine/core/GameObject.h"
#include "inhabitants/tip.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"

#include <set>
#include <string>

namespace {

// Level 50 opens with the thief's, the heart's, the magnet devil's and the wizard's first-time
// tips at once, under the "go" sign.
class TipOrderTest : public FlowFixture {};

TEST_F(TipOrderTest, TipsThatComeTogetherShowOneAfterAnotherAfterTheOpeningSign)
{
    Player::LevelCurent = 50;
    load("NewGamePlay");
    std::set<std::string> seen;
    bool signGone = false;
    // The cap of 60 * 30 = 1800 frames ends the loop if a tip never shows or never leaves, so the
    // checks below can report it.
    for (int frame = 0; frame < 60 * 30 && !(signGone && seen.size() >= 4 && world->findObjectOfType<tip>() == nullptr);
         ++frame) {
        int showing = 0;
        for (tip* t : world->findObjectsOfType<tip>()) {
            // A tip at scale zero exists but can't be seen, so it doesn't count as showing.
            if (t->transform().localScale().x <= 0) continue;
            ++showing;
            seen.insert(t->gameObject().name());
        }
        const bool sign = world->find("startSign") != nullptr;
        signGone = signGone || !sign;
        ASSERT_LE(showing, 1) << "frame " << frame;
        if (sign) {
            ASSERT_EQ(showing, 0) << "a tip over the opening sign, frame " << frame;
        }
        frames(1);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"tipQuyAnTrom(Clone)", "tipTraiTim(Clone)", "tipQuyNamCham(Clone)", "tipPhuThuy(Clone)"}));
    EXPECT_EQ(world->findObjectOfType<tip>(), nullptr) << "every tip had its turn and went";
    EXPECT_FALSE(GamePlayControl::paused) << "the pausing tips lifted their pause";
}

} // namespace
