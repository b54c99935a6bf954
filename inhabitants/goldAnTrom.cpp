/*
 * Homes in on the pile each frame and pays the refund on arrival. The pile is looked up by name
 * every time, so the gold follows it if it moves and waits in place while there is none.
 */
#include "inhabitants/goldAnTrom.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "profile/Player.h"
#include "round/CreateMoney.h"
#include "round/EmotionalWordScript.h"
#include "round/GamePlayControl.h"

namespace {
constexpr float kSpeed = 3.0f;
}

void goldAnTrom::declareFields(engine::Fields& fields) { fields("dir", dir); }

void goldAnTrom::Update()
{
    engine::GameObject* pile = gameObject().world().find("goldDraged");
    if (pile == nullptr) return;
    const glm::vec3 p = transform().position();
    const glm::vec3 towards = pile->transform().position() - p;
    // At zero distance there is no direction to normalize, so the last dir is kept.
    if (glm::length(towards) > 0) dir = glm::normalize(towards);
    // Steps are not cut short at the pile, which is why arrival below is tested as x at or past
    // it.
    transform().setPosition(engine::lerp(p, p + dir, kSpeed * engine::Time::deltaTime()));
    // Gold dropped right of the pile is back at once.
    if (transform().position().x >= pile->transform().position().x && GamePlayControl::timeLeft() > 0) giveBack();
}

void goldAnTrom::giveBack()
{
    engine::GameObject* popup = CreateMoney::createforGold(refund, transform().position());
    popup->addComponent<EmotionalWordScript>();
    popup->transform().setLocalScale({0.5f, 0.5f, 0});
    // Waking comes last, so the popup already has its script and half size by then.
    gameObject().world().awaken(*popup);
    Player::Score += refund;
    Player::ScoreNew += refund;
    if (GamePlayControl* control = GamePlayControl::Instance()) control->refreshScoreBar();
    gameObject().world().destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<goldAnTrom> registration("goldAnTrom");
}
