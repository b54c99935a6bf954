/*
 * Builds one scene twice, as LayerLevel and as BareLevel, from the same position and velocity
 * helpers. In both, frame() advances the level's own frame number, places the moved objects for it
 * and steps the physics once by kDt. Two benchmarks time each level alone and a third alternates
 * them to get the ratio. Shapes and sizes are written out in both constructors, so a change in one
 * must be repeated in the other or the ratio compares different work.
 */
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

// A busy level: 150 objects moved by game code every frame (120 plain colliders, 30 kinematic
// bodies) in a 15 x 10 grid, each wobbling around its cell so that neighbours keep meeting and
// parting, and 20 dynamic balls without gravity bouncing among them inside four walls. The same
// bodies are run through our layer (transforms, begin events to components) and through a bare
// Box2D world (SetTransform, a listener counting begins): the ratio of the two is our overhead.
namespace {

constexpr int kColumns = 15;
constexpr int kRows = 10;
constexpr int kKinematic = 30;
constexpr int kDynamic = 20;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kHalfWidth = 4.5f;
constexpr float kHalfHeight = 3.0f;

// Half extents are what SetAsBox takes; LayerLevel doubles them because its collider is given the
// full size.
struct Wall {
    b2Vec2 centre;
    b2Vec2 half;
};
const Wall walls[] = {{{0, -kHalfHeight}, {kHalfWidth, 0.1f}}, {{0, kHalfHeight}, {kHalfWidth, 0.1f}},
                      {{-kHalfWidth, 0}, {0.1f, kHalfHeight}}, {{kHalfWidth, 0}, {0.1f, kHalfHeight}}};

// Centre of cell i, counted along the rows from the bottom left. Cells are 9 / 15 = 0.6 wide and 6
// / 10 = 0.6 high, so i = 17 is column 2, row 1, at (-3.0, -2.1).
b2Vec2 cellOf(int i)
{
    const float x = -kHalfWidth + (static_cast<float>(i % kColumns) + 0.5f) * (2 * kHalfWidth / kColumns);
    const float y = -kHalfHeight + (static_cast<float>(i / kColumns) + 0.5f) * (2 * kHalfHeight / kRows);
    return {x, y};
}

// Where script-moved object i is in frame `frame`.
b2Vec2 wobble(int i, long frame)
{
    // The speed factor runs from 1.0 to 1.7 with i % 11, so neighbours drift in and out of phase.
    // The result depends on nothing but i and the frame, which gives both levels identical
    // positions.
    const float t = static_cast<float>(frame) * kDt * (1.0f + 0.07f * static_cast<float>(i % 11));
    const b2Vec2 c = cellOf(i);
    // Objects are 0.34 across in 0.6 cells, a gap of 0.26 at rest. Two neighbours swinging towards
    // each other can close 0.5 sideways or 0.4 vertically, enough to overlap.
    return {c.x + 0.25f * std::sin(t + static_cast<float>(i)), c.y + 0.2f * std::cos(1.3f * t + static_cast<float>(i))};
}

// Independent of isKinematic: a multiple of 15 is both a circle and kinematic.
bool isCircle(int i) { return i % 3 == 0; }
bool isKinematic(int i) { return i % 5 == 0; } // 30 of the 150

// The 20 balls start between x = -3.5 and 3.53, inside the side walls at 4.5. Position and
// velocity come from formulas rather than random numbers, so both levels and repeated runs start
// alike.
b2Vec2 ballStart(int k) { return {-3.5f + 0.37f * static_cast<float>(k), 0.1f * static_cast<float>(k % 4)}; }
b2Vec2 ballVelocity(int k) { return {std::cos(static_cast<float>(k)) * 2.0f, std::sin(static_cast<float>(k) * 1.7f) * 2.0f}; }

// --- our layer ---

struct Counter : engine::Component {
    // One total for all the objects that carry this component. It outlives a level, so a benchmark
    // that reports it must reset it first.
    static inline long begins = 0;
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++begins; }
    void OnTriggerEnter2D(engine::Collider2D&) override { ++begins; }
};

class LayerLevel {
public:
    // The initializer needs a finished world, so world_ has to stay declared before physics_.
    LayerLevel() : physics_(engine::Physics2D::install(world_))
    {
        for (const Wall& w : walls) {
            engine::GameObject* o = world_.createObject("wall");
            o->transform().setPosition({w.centre.x, w.centre.y, 0});
            o->addComponent<engine::BoxCollider2D>()->setSize({2 * w.half.x, 2 * w.half.y});
            world_.awaken(*o);
        }
        for (int i = 0; i < kColumns * kRows; ++i) {
            engine::GameObject* o = world_.createObject("moved");
            const b2Vec2 p = wobble(i, 0);
            o->transform().setPosition({p.x, p.y, 0});
            if (isCircle(i)) o->addComponent<engine::CircleCollider2D>()->setRadius(0.17f);
            else o->addComponent<engine::BoxCollider2D>()->setSize({0.34f, 0.34f});
            // The other 120 have a collider and no Rigidbody2D; BareLevel makes their counterparts
            // static bodies.
            if (isKinematic(i)) o->addComponent<engine::Rigidbody2D>()->setBodyType(engine::Rigidbody2D::BodyType::Kinematic);
            o->addComponent<Counter>();
            world_.awaken(*o);
            moved_.push_back(o);
        }
        for (int k = 0; k < kDynamic; ++k) {
            engine::GameObject* o = world_.createObject("ball");
            o->transform().setPosition({ballStart(k).x, ballStart(k).y, 0});
            o->addComponent<engine::CircleCollider2D>()->setRadius(0.12f);
            auto* rb = o->addComponent<engine::Rigidbody2D>();
            rb->setGravityScale(0.0f);
            rb->setVelocity({ballVelocity(k).x, ballVelocity(k).y});
            o->addComponent<Counter>();
            world_.awaken(*o);
        }
    }

    void frame()
    {
        // Advanced before placing, because the constructor has already put the objects where frame
        // 0 wants them.
        ++frame_;
        for (std::size_t i = 0; i < moved_.size(); ++i) {
            const b2Vec2 p = wobble(static_cast<int>(i), frame_);
            moved_[i]->transform().setPosition({p.x, p.y, 0});
        }
        // Steps the physics alone, not world_, so the time covers transforms and physics rather
        // than a whole engine frame.
        physics_.step(kDt);
    }

private:
    engine::World world_;
    engine::Physics2D& physics_;
    std::vector<engine::GameObject*> moved_;
    long frame_ = 0;
};

// --- bare Box2D ---

struct BeginCounter : b2ContactListener {
    long begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
};

class BareLevel {
public:
    // This gravity moves nothing: static and kinematic bodies ignore it and the balls have a
    // gravity scale of 0.
    BareLevel() : world_(b2Vec2(0, -9.81f))
    {
        // A sleeping body would drop out of the simulation and make the bare step look cheaper.
        world_.SetAllowSleeping(false);
        // Box2D keeps just the pointer, so the listener must be a member that lives as long as the
        // level.
        world_.SetContactListener(&listener_);
        for (const Wall& w : walls) {
            b2BodyDef def;
            def.position = w.centre;
            // A local shape is enough here and below, since CreateFixture clones it.
            b2PolygonShape shape;
            shape.SetAsBox(w.half.x, w.half.y);
            world_.CreateBody(&def)->CreateFixture(&shape, 1.0f);
        }
        for (int i = 0; i < kColumns * kRows; ++i) {
            b2BodyDef def;
            def.type = isKinematic(i) ? b2_kinematicBody : b2_staticBody;
            def.position = wobble(i, 0);
            b2Body* body = world_.CreateBody(&def);
            if (isCircle(i)) {
                b2CircleShape shape;
                shape.m_radius = 0.17f;
                body->CreateFixture(&shape, 1.0f);
            } else {
                b2PolygonShape shape;
                // Half extents, giving the same 0.34 square as the layer's setSize.
                shape.SetAsBox(0.17f, 0.17f);
                body->CreateFixture(&shape, 1.0f);
            }
            moved_.push_back(body);
        }
        for (int k = 0; k < kDynamic; ++k) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = ballStart(k);
            def.gravityScale = 0.0f;
            def.linearVelocity = ballVelocity(k);
            b2CircleShape shape;
            shape.m_radius = 0.12f;
            world_.CreateBody(&def)->CreateFixture(&shape, 1.0f);
        }
    }

    void frame()
    {
        ++frame_;
        // SetTransform teleports the body and leaves its velocity at zero.
        for (std::size_t i = 0; i < moved_.size(); ++i) moved_[i]->SetTransform(wobble(static_cast<int>(i), frame_), 0.0f);
        world_.Step(kDt, 8, 3);
    }

private:
    b2World world_;
    BeginCounter listener_;
    std::vector<b2Body*> moved_;
    long frame_ = 0;
};

void BM_PhysicsLayerFrame(benchmark::State& state)
{
    LayerLevel level;
    // The library may call this function several times while it settles on an iteration count, and
    // the static total would carry over from one call to the next.
    Counter::begins = 0;
    for (auto _ : state) level.frame();
    state.counters["begins/frame"] = benchmark::Counter(static_cast<double>(Counter::begins) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsLayerFrame)->Unit(benchmark::kMicrosecond);

void BM_BareBox2dFrame(benchmark::State& state)
{
    BareLevel level;
    for (auto _ : state) level.frame();
}
BENCHMARK(BM_BareBox2dFrame)->Unit(benchmark::kMicrosecond);

// Both levels frame by frame in turns, so that the ratio is measured under the same conditions.
void BM_PhysicsLayerOverhead(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    LayerLevel layer;
    BareLevel bare;
    Clock::duration layerTime{};
    Clock::duration bareTime{};
    for (auto _ : state) {
        // The middle reading ends one interval and starts the other, so three clock reads cover
        // both frames.
        const auto t0 = Clock::now();
        layer.frame();
        const auto t1 = Clock::now();
        bare.frame();
        const auto t2 = Clock::now();
        layerTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations());
    const double layerUs = std::chrono::duration<double, std::micro>(layerTime).count() / frames;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / frames;
    state.counters["layer_us"] = layerUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = layerUs / bareUs;
}
BENCHMARK(BM_PhysicsLayerOverhead)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
