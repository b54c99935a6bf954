// The magnet devil: its wandering band and its hold on the hook.

#include "tests/round/RoundFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "inhabitants/QuyNamCham.h"

namespace {

class MagnetDevilTest : public RoundFixture {
protected:
    void SetUp() override
    {
        RoundFixture::SetUp();
        // Written after the base SetUp, so nothing done there can undo it.
        engine::PlayerPrefs::SetInt("tipQuyNamCham", 1);
    }

    QuyNamCham* devil(glm::vec2 at)
    {
        engine::GameObject* o = world->instantiate("prefabs/quy_nam_cham", {at, 0});
        o->setName("quy_nam_cham");
        return o->getComponent<QuyNamCham>();
    }
};

TEST_F(MagnetDevilTest, OutsideItsBandTheDevilTurnsItsVerticalDriftEveryFrame)
{
    struct Case {
        float y;
        bool flips;
    };
    // Probes both ends of the band. 0.4 is inside and 0.45 outside, while -1.5 itself already
    // counts as outside.
    for (const Case c : {Case{0.45f, true}, Case{-1.5f, true}, Case{-1.6f, true}, Case{0.4f, false}, Case{-1.0f, false}}) {
        SCOPED_TRACE("y " + std::to_string(c.y));
        QuyNamCham* d = devil({0, c.y});
        frames(1);
        // No new drift and no turn in the next frames.
        d->delay = d->delay2 = 100;
        // Small enough that a frame or two hardly moves the devil away from the height under test.
        d->r = 0.01f;
        d->transform().setPosition({0, c.y, 0});
        frames(1);
        EXPECT_FLOAT_EQ(d->r, c.flips ? -0.01f : 0.01f);
        // The sign changes whichever way the devil is drifting, so a second frame outside the band
        // restores the first value.
        if (c.flips) {
            frames(1);
            EXPECT_FLOAT_EQ(d->r, 0.01f) << "and back again the next frame";
        }
        world->destroy(&d->gameObject());
        frames(1);
    }
}

TEST_F(MagnetDevilTest, TheDevilWandersAtItsPaceAndTurnsAtTheEdges)
{
    QuyNamCham* d = devil({3.5f, 0});
    frames(1);
    d->delay = d->delay2 = 100;
    d->r = 0;
    d->transform().setPosition({3.5f, 0, 0});
    d->transform().setRotation(glm::quat(1, 0, 0, 0));
    // 3.5 + 0.4 = 3.9, still short of the edge. Unlike the fat devil, this one moves right when it
    // is not turned.
    step(1);
    EXPECT_NEAR(d->transform().position().x, 3.9f, 0.02f) << "unturned it moves right at 0.4 a second";
    // Without a turn it would now be at 4.3.
    step(1);
    EXPECT_LT(d->transform().position().x, 4.0f) << "turned back at the edge";
    const glm::vec3 at = d->transform().position();
    GamePlayControl::paused = true;
    step(1);
    EXPECT_EQ(d->transform().position(), at);
}

TEST_F(MagnetDevilTest, TheDevilHoldsTheHookForFourSecondsThenWandersOn)
{
    loadLevelReady();
    QuyNamCham* d = devil({0, 0});
    frames(1);
    d->delay = d->delay2 = 100;
    d->r = 0;
    launchStraightDown();
    // isQuyNC is the sign that the devil has hold of the hook; the four seconds are measured from
    // here.
    ASSERT_TRUE(stepUntil([] { return Hook::isQuyNC; }, 3));
    EXPECT_FALSE(d->move);
    // Taken once the hold has begun, as the devil may wander until then.
    const glm::vec3 held = d->transform().position();
    step(3.5);
    EXPECT_FALSE(d->move);
    EXPECT_EQ(d->transform().position(), held) << "it stands still while it holds";
    // 4.5 s since the hold began, so the four seconds are over and both the devil and the hook
    // must be moving again.
    step(1);
    EXPECT_TRUE(d->move);
    EXPECT_TRUE(wagonController::isDragUp) << "the hook comes back";
    step(3);
    EXPECT_TRUE(atRest());
    EXPECT_EQ(Player::ScoreNew, 0) << "empty";
    EXPECT_NE(d->transform().position(), held) << "wandering again";
}

} // namespace
