#include "round/CreateMoney.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace {

constexpr float kPlainDigitStep = 0.18f;
// Between neighbouring pictures of a gain or loss, edge to edge: the same whatever the digits.
constexpr float kPictureSpace = 0.04f;
// A digit picture's width when its file can't be read (the renderer reports the file).
constexpr float kDigitWidth = 0.28f;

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

float widthOf(const std::string& sprite)
{
    std::string problem;
    const engine::SpriteAsset* asset = engine::SpriteAsset::find(sprite, problem);
    return asset != nullptr ? asset->worldSize().x : kDigitWidth;
}

// From the centre of one picture to the centre of the next, so that the gap between them is even.
float step(const std::string& previous, const std::string& current)
{
    return (widthOf(previous) + widthOf(current)) * 0.5f + kPictureSpace;
}

engine::GameObject* createSigned(int num, const glm::vec3& pos, const SignedPictures& pictures)
{
    engine::GameObject* number = numberObject(num);
    number->transform().setPosition(pos);
    std::string previous = pictures.sign;
    glm::vec3 at = pos;
    addPicture(*number, previous, at);
    for (const char digit : std::to_string(num)) {
        const std::string sprite = std::string(pictures.digitPrefix) + digit;
        at.x += step(previous, sprite);
        addPicture(*number, sprite, at);
        previous = sprite;
    }
    at.x += step(previous, pictures.suffix);
    addPicture(*number, pictures.suffix, at);
    return number;
}

} // namespace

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
