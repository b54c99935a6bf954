#include "round/CreateMoney.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace {

constexpr float kPlainDigitStep = 0.18f;
constexpr float kSignToFirstDigit = 0.25f;
constexpr float kLastDigitToSuffix = 0.32f;

struct SignedPictures {
    const char* sign;
    const char* digitPrefix;
    const char* suffix;
};

const SignedPictures kGain{"moneyGold/moneyGold", "moneyGold/moneyGold ", "moneyGold/moneyGold 10"};
const SignedPictures kLoss{"moneyGoldSub/sub", "moneyGoldSub/moneyGold ", "moneyGoldSub/moneyGold 10"};

// One picture of a number, a child of the number's object, unrotated.
void addPicture(engine::GameObject& number, const std::string& sprite, const glm::vec3& position)
{
    engine::World& world = number.world();
    engine::GameObject* picture = world.createObject(sprite.substr(sprite.find('/') + 1));
    picture->transform().setParent(&number.transform());
    picture->transform().setPosition(position);
    auto* renderer = picture->addComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingLayerName = "money";
    world.awaken(*picture);
}

engine::GameObject* numberObject(int num) { return engine::World::current().createObject(std::to_string(num)); }

engine::GameObject* createSigned(int num, const glm::vec3& pos, const SignedPictures& pictures)
{
    engine::GameObject* number = numberObject(num);
    number->transform().setPosition(pos);
    addPicture(*number, pictures.sign, pos);
    const std::string digits = std::to_string(num);
    glm::vec3 at = pos + glm::vec3(kSignToFirstDigit, 0, 0);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int digit = digits[i] - '0';
        if (i > 0) at.x += CreateMoney::digitGap(digits[i - 1] - '0', digit);
        addPicture(*number, pictures.digitPrefix + std::to_string(digit), at);
    }
    addPicture(*number, pictures.suffix, at + glm::vec3(kLastDigitToSuffix, 0, 0));
    return number;
}

} // namespace

float CreateMoney::digitGap(int previous, int current)
{
    if (previous == 0) return current == 0 ? 0.4f : 0.33f;
    if (previous == 1) return current == 0 ? 0.3f : 0.25f;
    if (current == 0) return 0.35f;
    return current == 1 ? 0.28f : 0.32f;
}

engine::GameObject* CreateMoney::create(int num, const glm::vec3& pos)
{
    engine::GameObject* number = numberObject(num);
    const std::string digits = std::to_string(num);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        addPicture(*number, std::string("money/number_") + digits[i],
                   pos + glm::vec3(kPlainDigitStep * static_cast<float>(i), 0, 0));
    }
    return number;
}

engine::GameObject* CreateMoney::createforGold(int num, const glm::vec3& pos) { return createSigned(num, pos, kGain); }

engine::GameObject* CreateMoney::createMoneySub(int num, const glm::vec3& pos) { return createSigned(num, pos, kLoss); }
