/*
 * Checks when coroutines resume, in what order they run and what stops them. The tests start a
 * routine on a TestRecorder from owner(), step the fixture's frames and compare counters that the
 * routine writes through references. Those locals must outlive the routine, which holds no copy of
 * them. The expected counts rest on a frame of 1/60 second.
 */
#include "tests/engine/TestComponents.h"
#include "tests/support/WorldFixture.h"

#include "engine/core/Clock.h"

namespace {

class CoroutineTest : public WorldFixture {
protected:
    TestRecorder* owner()
    {
        engine::GameObject* o = world->createObject("owner");
        auto* r = o->addComponent<TestRecorder>();
        world->awaken(*o);
        return r;
    }

    // Frames until `done` is set, at most `limit`.
    int framesUntil(const bool& done, int limit = 1000)
    {
        // `done` is a reference, so the loop sees the routine set it during a frame. A flag that
        // is already set gives 0, and a routine that never ends gives `limit`, which fails the
        // comparison instead of hanging the test.
        int n = 0;
        while (!done && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};

engine::Routine waitGame(double seconds, bool& done)
{
    co_await engine::WaitForSeconds(seconds);
    done = true;
}

engine::Routine waitReal(double seconds, bool& done)
{
    co_await engine::WaitForSecondsRealtime(seconds);
    done = true;
}

TEST_F(CoroutineTest, GameSecondsFollowTheTimeScale)
{
    struct Case {
        float scale;
        int frames;
    };
    // At scale 0.5 a frame adds 1/120 game second, so one second takes 120 frames; at 2.0 it takes
    // 30.
    for (Case c : {Case{1.0f, 60}, Case{0.5f, 120}, Case{2.0f, 30}}) {
        engine::Time::setTimeScale(c.scale);
        bool done = false;
        owner()->StartCoroutine(waitGame(1.0, done));
        EXPECT_EQ(framesUntil(done), c.frames) << "time scale " << c.scale;
    }
}

TEST_F(CoroutineTest, RealSecondsIgnoreTheTimeScaleAndFollowTheClock)
{
    engine::Time::setTimeScale(0.0f);
    bool done = false;
    owner()->StartCoroutine(waitReal(1.0, done));
    EXPECT_EQ(framesUntil(done), 60);

    // The scale is still 0 here, so the jump of the clock alone must end the hour's wait on the
    // next frame.
    bool jumped = false;
    owner()->StartCoroutine(waitReal(3600.0, jumped));
    engine::Clock::advance(3600.0);
    EXPECT_EQ(framesUntil(jumped), 1);
}

TEST_F(CoroutineTest, NextFrameAndWaitUntil)
{
    int step = 0;
    bool flag = false;
    // The lambda takes references as parameters and captures nothing: the closure dies with this
    // statement, while parameters live on in the coroutine.
    owner()->StartCoroutine([](int& s, bool& f) -> engine::Routine {
        s = 1;
        co_await engine::NextFrame();
        s = 2;
        co_await engine::WaitUntil([&f] { return f; });
        s = 3;
    }(step, flag));
    EXPECT_EQ(step, 1) << "a routine runs at once up to its first wait";
    frames(1);
    EXPECT_EQ(step, 2);
    frames(5);
    EXPECT_EQ(step, 2);
    flag = true;
    frames(1);
    EXPECT_EQ(step, 3);
}

TEST_F(CoroutineTest, NestedRoutinesRunToTheirEndFirst)
{
    std::vector<int> order;
    auto inner = [](std::vector<int>& o) -> engine::Routine {
        o.push_back(1);
        co_await engine::NextFrame();
        o.push_back(2);
    };
    owner()->StartCoroutine([](std::vector<int>& o, auto innerFn) -> engine::Routine {
        co_await innerFn(o);
        o.push_back(3);
    }(order, inner));
    EXPECT_EQ(order, std::vector<int>({1}));
    frames(1);
    // The inner routine ends in this frame and the outer one goes on in the same frame, so 3 needs
    // no second one.
    EXPECT_EQ(order, std::vector<int>({1, 2, 3}));
}

TEST_F(CoroutineTest, StoppedByOwnerAndByItself)
{
    TestRecorder* a = owner();
    int ticks = 0;
    auto ticker = [](int& t) -> engine::Routine {
        for (;;) {
            ++t;
            co_await engine::NextFrame();
        }
    };
    engine::RoutineHandle h = a->StartCoroutine(ticker(ticks));
    frames(2);
    // One tick at the start and one for each of the two frames.
    EXPECT_EQ(ticks, 3);
    a->StopCoroutine(h);
    frames(2);
    EXPECT_EQ(ticks, 3);

    // A routine that stops its owner's routines, itself included, goes no further.
    int after = 0;
    a->StartCoroutine([](TestRecorder* self, int& n) -> engine::Routine {
        co_await engine::NextFrame();
        self->StopAllCoroutines();
        co_await engine::NextFrame();
        ++n;
    }(a, after));
    frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world->runningRoutines(), 0u);

    // Destroying or deactivating the owner stops its routines.
    ticks = 0;
    a->StartCoroutine(ticker(ticks));
    TestRecorder* b = owner();
    int other = 0;
    b->StartCoroutine(ticker(other));
    a->gameObject().setActive(false);
    world->destroy(&b->gameObject());
    frames(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(other, 1);
}

} // namespace
