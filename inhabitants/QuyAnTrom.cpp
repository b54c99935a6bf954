/*
 * Takes a thief through waiting, walking, carrying gold away and falling, with isAnTrom and down
 * as its state. Triggers change that state: touching "goldDraged" leads to steal, and touching an
 * ice ball's "iceFlash" child leads to hit. Update moves the thief to match, unless the game is
 * paused or waiting() holds it. Once gold is stolen, callTheAngel gets the ball fired.
 */
#include "inhabitants/QuyAnTrom.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "inhabitants/BulletQuyAnTrom.h"
#include "inhabitants/ThienThan.h"
#include "inhabitants/tip.h"
#include "profile/Player.h"
#include "round/CreateMoney.h"
#include "round/EmotionalWordScript.h"
#include "round/GamePlayControl.h"

namespace {
constexpr float kWalkSpeed = 0.4f;
constexpr float kFallDepth = 3.0f;
constexpr float kGoneBelow = -3.0f;
constexpr float kOffScreenX = 5.0f;
constexpr float kHitTilt = -80.0f;
const glm::quat kFacingLeft(1, 0, 0, 0);
// The rotation steers as well as turning the picture, because walk moves along the thief's own x
// axis.
const glm::quat kFacingRight = engine::quatFromEuler({0, 180, 0});
} // namespace

void QuyAnTrom::declareFields(engine::Fields& fields)
{
    fields("thienthan", thienthan)("Bullet", Bullet)("BulletStart", BulletStart)("moveRight", moveRight)(
        "tipQuyAnTrom", tipQuyAnTrom)("isAnTrom", isAnTrom)("isFire", isFire)("down", down);
}

void QuyAnTrom::Start()
{
    tipQuyAnTrom = tip::showOnce("tipQuyAnTrom", "tipQuyAnTrom", glm::vec3(0.0f));
    if (tipQuyAnTrom) tipQuyAnTrom->transform().setParent(&transform());
    tip::pauseFor(tipQuyAnTrom.get());
    isFire = false;
    isAnTrom = false;
}

// A thief stands at its spawn point until the player has enough money to be worth robbing.
bool QuyAnTrom::waiting() const
{
    // A thief with gold must walk on even if the theft took the score below the threshold: 150
    // less 100 leaves 50.
    if (isAnTrom) return false;
    // Tested each frame, so a thief can stop again on its way in. With 250, a theft by the left
    // one leaves 150, and the right one, which needs 200, halts.
    return Player::Score < (moveRight ? leftThreshold : rightThreshold);
}

void QuyAnTrom::Update()
{
    if (GamePlayControl::paused || waiting()) return;
    const float dt = engine::Time::deltaTime();
    if (down) {
        fall(dt);
        return;
    }
    walk(dt);
    if (isAnTrom) callTheAngel();
}

void QuyAnTrom::fall(float dt)
{
    const glm::vec3 p = transform().position();
    // The target is set anew 3 units below on each frame, which gives a steady 3 units per second:
    // a step of 0.02 seconds lowers the thief by 0.06.
    transform().setPosition(engine::lerp(p, {p.x, p.y - kFallDepth, 0}, dt));
    if (transform().position().y <= kGoneBelow) gameObject().world().destroy(&gameObject());
}

// Walks along its own left: a thief turned about the vertical axis walks right.
void QuyAnTrom::walk(float dt)
{
    transform().translate({-kWalkSpeed * dt, 0, 0}, engine::Space::Self);
    const float x = transform().position().x;
    // steal turns the thief but leaves moveRight alone, so it still names the side of entry: one
    // from the left is removed at x = -5.
    if ((moveRight && x <= -kOffScreenX) || (!moveRight && x >= kOffScreenX)) gameObject().world().destroy(&gameObject());
}

// An angel holding its heart fires one ice ball at each thief carrying gold.
void QuyAnTrom::callTheAngel()
{
    // Searched for on each frame, so an angel that appears after the theft can still fire.
    thienthan = gameObject().world().find("thienthan");
    // isFire stays set after the shot, so a ball that has vanished is not followed by a second
    // one.
    if (!thienthan || !ThienThan::heart || isFire || BulletStart) return;
    isFire = true;
    engine::Transform& angel = thienthan->transform();
    BulletStart = gameObject().world().instantiate(Bullet, angel.position());
    if (BulletStart) {
        if (auto* ball = BulletStart->getComponent<BulletQuyAnTrom>()) ball->quyantrom = &gameObject();
    }
    // Turns the angel towards the thief: at x = 1, with the thief at -2, it faces left.
    angel.setRotation(angel.position().x > transform().position().x ? kFacingLeft : kFacingRight);
}

void QuyAnTrom::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (GamePlayControl::paused || down) return;
    engine::GameObject& o = other.gameObject();
    // Without the test on isAnTrom, another contact with the gold would take a further 100.
    if (o.name() == "goldDraged" && GamePlayControl::timeLeft() > 0 && !isAnTrom) {
        steal();
    } else if (o.name() == "iceFlash" && o.transform().parent() != nullptr) {
        hit(o.transform().parent()->gameObject());
    }
}

void QuyAnTrom::steal()
{
    isAnTrom = true;
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->Play("QuyAnTromVang");
    Player::Score -= stolen;
    Player::ScoreNew -= stolen;
    // Comes after both totals are lowered, so that the bar can show the new score.
    if (GamePlayControl* control = GamePlayControl::Instance()) control->refreshScoreBar();
    engine::GameObject* popup = CreateMoney::createMoneySub(stolen, transform().position());
    popup->addComponent<EmotionalWordScript>();
    popup->transform().setLocalScale({0.5f, 0.5f, 0});
    // Unrotated is left, so a thief that came in walking right now walks left.
    gameObject().world().awaken(*popup);
    // Back out on the side it came from.
    transform().setRotation(moveRight ? kFacingLeft : kFacingRight);
}

void QuyAnTrom::hit(engine::GameObject& ball)
{
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->Play("QuyBeoChet");
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) sprite->sortingLayerName = "man";
    gameObject().world().instantiate("gold_an_trom", transform().position());
    down = true;
    isAnTrom = false;
    // fall sets world positions, so the tilt does not bend its path.
    transform().setRotation(engine::quatFromEuler({0, 0, kHitTilt}));
    // As the thief's child, the ball goes down with it.
    ball.transform().setParent(&transform());
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SoundAnTromVangBiBanPlay();
    } else {
        engine::Log::line("QuyAnTrom error SoundEffect Instance");
    }
}

namespace {
const engine::ComponentRegistration<QuyAnTrom> registration("QuyAnTrom");
}
