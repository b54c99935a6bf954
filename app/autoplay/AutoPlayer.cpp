/*
 * Works as a small state machine that update() runs once per level frame. A queued action waits
 * for its frame and holds back everything else; otherwise a hanging hook leads to aim() and a hook
 * that is out leads to watchCatch(). aim() keeps a plan from bestThrow(), which samples the coming
 * swing through sight_, and queues a launch once only the reaction time is left. Deciding and
 * acting stay apart: decisions go into pending_, and act() checks the game again before it uses
 * hands_. Waits are counted in frame_, so a skipped update() shifts every planned moment.
 */
#include "app/autoplay/AutoPlayer.h"

#include "app/autoplay/CatchValue.h"
#include "app/autoplay/PlayerHands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "inhabitants/ItemManager.h"
#include "round/ControllerApplication.h"
#include "round/GamePlayControl.h"
#include "round/Hook.h"
#include "round/wagonController.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Plans go stale as things move and the clock speeds the swing up.
constexpr float kReplanSeconds = 0.15f;
// Looking further ahead than one full swing finds nothing new.
constexpr float kMostWaitSeconds = 4.0f;
constexpr float kSwingArcDegrees = 2 * 66.7f;
// Testing every second frame halves the sight lines per plan; steady() then checks the angles on
// both sides of the chosen one.
constexpr int kPlanStride = 2;
// The hook lets a catch go only when it is back with this much of the clock left.
constexpr float kClockMargin = 1.5f;
constexpr float kDeliverySeconds = 0.2f;
// Clearing the level pays a bonus of 500 to 1200.
constexpr int kClearBonus = 850;
constexpr float kAimSlackDegrees = 0.5f;
// Six frames are 0.1 s at 60 frames per second, well inside the window in which HookSight still
// derives a speed from two looks.
constexpr long kGlanceFrames = 6;

// Points below the miner where a tap launches the hook and touches nothing else.
constexpr glm::vec2 kTapPoints[] = {{-4.3f, -2.3f}, {4.3f, -2.3f}, {0.0f, -2.35f}, {-4.3f, 0.6f}, {4.3f, 0.6f}};
} // namespace

// The reaction is kept in whole frames: 0.2 s at a dt of 1/60 gives 12. It is at least 1, so a
// decision never acts in the frame that made it, even with a long dt.
AutoPlayer::AutoPlayer(PlayerHands& hands, engine::World& world, float dt, std::uint64_t seed)
    : hands_(hands), world_(world), dt_(dt), reaction_(std::max(1, static_cast<int>(std::lround(reactionSeconds / dt)))),
      random_(seed)
{
}

bool AutoPlayer::hookAtRest()
{
    return !wagonController::isDragDown && !wagonController::isDragUp && !wagonController::DelayDraged &&
           !wagonController::isMove;
}

HookSight::Reach AutoPlayer::reachOf(const wagonController& cart, const Hook& hook) const
{
    HookSight::Reach r;
    r.pivot = glm::vec2(cart.transform().position());
    r.length = wagonController::reach;
    r.speed = wagonController::runSpeed;
    // Without a circle collider the hook counts as a point at its own position, with radius 0.
    // With one, the larger axis scale applies: radius 0.2 under scale (1, -1.5) becomes 0.3.
    glm::vec2 centre(hook.transform().position());
    if (const auto* circle = hook.gameObject().getComponent<engine::CircleCollider2D>()) {
        const glm::vec3 scale = glm::abs(hook.transform().lossyScale());
        centre = glm::vec2(hook.transform().transformPoint(glm::vec3(circle->offset(), 0)));
        r.radius = circle->radius() * std::max(scale.x, scale.y);
    }
    // Holds only while the hook hangs at rest, which is when update() and aim() take their looks.
    r.start = glm::length(centre - r.pivot);
    return r;
}

void AutoPlayer::update()
{
    ++frame_;
    wagonController* cart = wagonController::Instance;
    Hook* hook = Hook::Instance;
    if (cart == nullptr || hook == nullptr) return;
    // A pause drops the queued action as well as the plan, so a tap decided before it can't land
    // on whatever is on the screen afterwards.
    if (GamePlayControl::paused || ControllerApplication::isEscape) {
        pending_.reset();
        plan_.reset();
        return;
    }
    if (pending_) {
        if (frame_ >= pending_->at) {
            // Copied out first, because the reset destroys the queued action.
            const Act a = pending_->act;
            pending_.reset();
            act(a);
        }
        return;
    }
    if (hookAtRest()) {
        if (ControllerApplication::delay > 0) return;
        // A look now and then keeps the speeds of moving things fresh for the next plan.
        if (frame_ % kGlanceFrames == 0) glance(*cart, *hook);
        const glm::quat q = hook->transform().rotation();
        aim(Swing::of(q.z, q.w, cart->turningLeft), static_cast<float>(wagonController::swingSpeed(GamePlayControl::timeLeft())));
        return;
    }
    // The plan was timed for the swing that just ended; the next one starts from a fresh search.
    plan_.reset();
    watchCatch(*hook);
}

// --- the throw ---

void AutoPlayer::glance(const wagonController& cart, const Hook& hook)
{
    // A second look at the same game time would see no time elapsed and leave every shape without
    // a speed.
    if (lookedAt_ == frame_) return;
    lookedAt_ = frame_;
    sight_.setReach(reachOf(cart, hook));
    sight_.look(world_, engine::Time::time());
}

void AutoPlayer::aim(const Swing& now, float degreesPerSecond)
{
    // nextPlan_ matters only while there is a plan. When bestThrow() found nothing, the search
    // runs again on the next frame at rest.
    if (!plan_ || frame_ >= nextPlan_) {
        glance(*wagonController::Instance, *Hook::Instance);
        plan_ = bestThrow(now, degreesPerSecond);
        nextPlan_ = frame_ + std::max(1L, std::lround(kReplanSeconds / dt_));
    }
    // The plan's frame is when the hook should leave, so the decision falls reaction_ frames
    // earlier: a launch at frame 130 with a reaction of 12 is decided at frame 118.
    if (!plan_ || plan_->frame - frame_ > reaction_) return;
    const engine::GameObject* target = plan_->target.get();
    plan_.reset();
    // The moment has come: one more look along the line before the finger moves.
    glance(*wagonController::Instance, *Hook::Instance);
    const Swing then = now.after(reaction_, degreesPerSecond, dt_);
    const HookSight::Hit hit = sight_.along({then.dirX(), then.dirY()}, reaction_ * dt_);
    // If something else has moved into the line, or the target is gone, nothing is queued. The
    // plan is already dropped, so the next frame searches again.
    if (target == nullptr || hit.object != target) return;
    // The random offset can move the tap off the planned frame; steady() accepted the throw with a
    // frame of swing to spare on each side.
    pending_ = Pending{frame_ + reaction_ + random_.range(-1, 2), Act::launch};
}

std::optional<AutoPlayer::Plan> AutoPlayer::bestThrow(const Swing& now, float degreesPerSecond) const
{
    // One cycle is the arc there and back: 266.8 degrees, or 4 s at 66.7 degrees per second.
    // Slower swings are cut off at kMostWaitSeconds.
    const float cycle = 2 * kSwingArcDegrees / degreesPerSecond;
    const int horizon = static_cast<int>(std::min(cycle, kMostWaitSeconds) / dt_);
    std::vector<Option> options;
    std::vector<Prize> known;
    Swing s = now.after(reaction_, degreesPerSecond, dt_);
    // Starts at reaction_, the earliest frame a tap decided now can land on. The swing advances in
    // step with k, so both always describe the same moment.
    for (int k = reaction_; k <= horizon; k += kPlanStride, s = s.after(kPlanStride, degreesPerSecond, dt_)) {
        Option o{k, s, sight_.along({s.dirX(), s.dirY()}, k * dt_), 0};
        o.score = scoreOf(o.hit, k, known);
        // A score above 0 means something was hit, so the dereference of o.hit.object below never
        // meets a null.
        if (o.score > 0) options.push_back(o);
    }
    // Best first, so the two extra sight lines of steady() are spent only until one throw passes.
    std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.score > b.score; });
    for (const Option& o : options) {
        if (steady(o.swing, o.frames, degreesPerSecond, *o.hit.object)) return Plan{frame_ + o.frames, o.hit.object};
    }
    return std::nullopt;
}

// The returned reference lasts only until the next push_back into known, so use it before asking
// for another object.
const AutoPlayer::Prize& AutoPlayer::prizeOf(const engine::GameObject& object, std::vector<Prize>& known)
{
    for (const Prize& p : known) {
        if (p.object == &object) return p;
    }
    known.push_back({&object, CatchValue::isHazard(object), CatchValue::worth(object), CatchValue::isCatchable(object),
                     CatchValue::reelSpeed(object)});
    return known.back();
}

float AutoPlayer::scoreOf(const HookSight::Hit& hit, int frames, std::vector<Prize>& known) const
{
    if (hit.object == nullptr) return 0;
    const Prize& prize = prizeOf(*hit.object, known);
    if (prize.hazard) return 0;
    float worth = static_cast<float>(prize.worth);
    if (worth <= 0) return 0;
    // With one item left, catching it also clears the level, so the bonus counts as part of its
    // worth.
    if (GamePlayControl::countItems == 1 && prize.catchable) worth += kClearBonus;
    const float run = hit.distance - sight_.reach().start;
    // Out at the run speed, back at the speed the load allows. With a run of 4 units, speed 8 and
    // reel speed 2 that is 0.5 + 2 + 0.2 = 2.7 s; after a wait of 0.3 s, a catch worth 300 scores
    // 300 / 3.0 = 100.
    const float trip = run / sight_.reach().speed + run / prize.reelSpeed + kDeliverySeconds;
    const float total = frames * dt_ + trip;
    if (total > static_cast<float>(GamePlayControl::timeLeft()) - kClockMargin) return 0;
    return worth / total;
}

bool AutoPlayer::steady(const Swing& swing, int frames, float degreesPerSecond, const engine::GameObject& target) const
{
    // One frame of swing plus half a degree: at 60 degrees per second and a dt of 1/60 the line
    // must hit the same object 1.5 degrees to either side.
    const float slack = degreesPerSecond * dt_ + kAimSlackDegrees;
    for (const float side : {-slack, slack}) {
        const Swing off{swing.angle + side, swing.turningLeft};
        if (sight_.along({off.dirX(), off.dirY()}, frames * dt_).object != &target) return false;
    }
    return true;
}

// --- while the hook is out ---

void AutoPlayer::watchCatch(const Hook& hook)
{
    if (wagonController::isDragDown && Hook::isQuyNC) {
        if (!GamePlayControl::isNemMagnet && hands_.sees("MagnetClick")) pending_ = Pending{frame_ + reaction_, Act::magnet};
        return;
    }
    engine::GameObject* caught = hook.goldDraged.get();
    // bombed_ remembers the last catch a bomb was queued for, so one stone doesn't cost a second
    // stick while it is still on the hook.
    if (!wagonController::isDragUp || caught == nullptr || caught == bombed_.get()) return;
    if (ItemManager::num <= 0 || GamePlayControl::isNemBom || !hands_.sees("BoomClick")) return;
    // Heavy and worthless: a stone.
    const bool stone = caught->tag() == "small-stone" || caught->tag() == "big-stone";
    // Time still needed to reel in, not the weight alone: a stone 6 units out at 2.5 per second
    // needs 2.4 s and is bombed, one 4 units out needs 1.6 s and is left.
    const float way = glm::distance(wagonController::Instance->rootHook, hook.transform().position());
    if (!stone || way / CatchValue::reelSpeed(*caught) < bombAfterSeconds) return;
    bombed_ = caught;
    pending_ = Pending{frame_ + reaction_, Act::bomb};
}

void AutoPlayer::act(Act a)
{
    // The reaction time has passed since the decision, so each case tests its condition again and
    // does nothing if the game has moved on.
    switch (a) {
    case Act::launch:
        if (hookAtRest()) hands_.tap(tapPoint());
        break;
    case Act::bomb:
        if (wagonController::isDragUp && Hook::Instance != nullptr && Hook::Instance->goldDraged) hands_.press("BoomClick");
        break;
    case Act::magnet:
        if (Hook::isQuyNC) hands_.press("MagnetClick");
        break;
    }
}

glm::vec2 AutoPlayer::tapPoint() const
{
    engine::Physics2D* physics = world_.physics();
    // Takes the first point with no collider under it. If all are covered it falls back to the
    // first one rather than giving up the throw.
    for (const glm::vec2& p : kTapPoints) {
        if (physics == nullptr || physics->overlapPoint(p) == nullptr) return p;
    }
    return kTapPoints[0];
}
