#include "round/Hook.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StaticFields.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/ControllerApplication.h"
#include "inhabitants/BatController.h"
#include "inhabitants/DWController.h"
#include "inhabitants/DWControllerLeft.h"
#include "inhabitants/HeartAngel.h"
#include "inhabitants/InstanceItem.h"
#include "inhabitants/QuyBeo.h"
#include "inhabitants/QuyNamCham.h"
#include "profile/Player.h"
#include "round/CreateMoney.h"
#include "round/EmotionalWordScript.h"
#include "round/GamePlayControl.h"
#include "round/Money.h"
#include "round/StarForGold.h"
#include "round/gold.h"
#include "round/gold_left.h"
#include "round/wagonController.h"

#include <array>

int Hook::indexBag = 0;
Hook* Hook::Instance = nullptr;
int Hook::countCombo = 0;
bool Hook::is500 = false;
bool Hook::is250 = false;
bool Hook::is100 = false;
bool Hook::isBag = false;
bool Hook::is2 = false;
bool Hook::isBigStone = false;
bool Hook::isSmallStone = false;
bool Hook::isDiamond = false;
int Hook::checkDrag = 0;
bool Hook::isQuyNC = false;
engine::Ref<engine::GameObject> Hook::quync;
int Hook::state = 0;
bool Hook::openLight = true;

using Sound = void (AudioManager::*)();

namespace {
enum class Guard { none, rightWizard, bothWizards };
constexpr int kLeaveAsItWas = -1;
constexpr Sound kStoneSound = &AudioManager::SoundGapTrungDaPlay;
constexpr Sound kCatchSound = &AudioManager::SoundThaTrungVatPlay;
constexpr float kClawLightLength = 5.0f;
const glm::vec3 kWordOffset{0.8f, 0, 0};
const glm::vec3 kComboNumberOffset{0.8f, 0.2f, 0};

AudioManager* audio() { return AudioManager::Instance(); }

void play(Sound sound)
{
    if (sound != nullptr && audio() != nullptr) (audio()->*sound)();
}

void setTrigger(engine::GameObject* object, bool trigger)
{
    if (object == nullptr) return;
    if (auto* collider = object->getComponent<engine::Collider2D>()) collider->setTrigger(trigger);
}

void playState(engine::GameObject* object, const char* stateName)
{
    if (object == nullptr) return;
    if (auto* animator = object->getComponent<engine::Animator>()) animator->Play(stateName);
}

// A dark wizard whose treasure is touched turns angry.
void angerWizard(bool left)
{
    play(&AudioManager::SoundQuyXoayKeuPlay);
    if (left) {
        DWControllerLeft::angry();
    } else {
        DWController::angry();
    }
}
} // namespace

// One row of what the hook can grab, by the level object's name.
struct Hook::Catch {
    const char* name;
    bool* flag;
    bool counted;
    int mood;
    int pose;
    glm::vec2 hangingOffset;
    std::string Hook::*effect;
    Sound sound;
    bool keepsRotation = true;
    bool hasMoney = false;
    Guard guard = Guard::none;
    bool isBat = false;
};

const Hook::Catch* Hook::findCatch(const std::string& name)
{
    static const std::array<Catch, 16> catalogue{{
        {"small-stone", &isSmallStone, true, 2, 2, {0, -0.303f}, nullptr, kStoneSound, false},
        {"big-stone", &isBigStone, true, 2, 2, {-0.039f, -0.27f}, nullptr, kStoneSound},
        {"small-gold", &is100, true, 0, kLeaveAsItWas, {0, -0.2f}, &Hook::effectGoldSmall, kCatchSound, true, true},
        {"small-gold_DW", &is100, true, 0, kLeaveAsItWas, {0, -0.2f}, &Hook::effectGoldSmall, kCatchSound, true, true,
         Guard::bothWizards},
        {"normal-gold", &is250, true, 0, kLeaveAsItWas, {0, -0.29f}, &Hook::effectGoldNormal, kCatchSound, true, true},
        {"big-gold", &is500, true, 1, 2, {0, -0.35f}, &Hook::effectGoldBig, kCatchSound, true, true},
        {"gem2", &isDiamond, true, 1, kLeaveAsItWas, {0, -0.237f}, &Hook::effectGoldGem, kCatchSound},
        {"gem_love", &isDiamond, true, 1, kLeaveAsItWas, {0, -0.224f}, &Hook::effectGoldGemLove, kCatchSound},
        {"pink-gem", &isDiamond, true, 1, kLeaveAsItWas, {-0.02f, -0.205f}, &Hook::effectGoldGemPink, kCatchSound, true,
         false, Guard::rightWizard},
        {"green-gem", &isDiamond, true, 1, kLeaveAsItWas, {0, -0.192f}, &Hook::effectGoldGemGreen, kCatchSound, true,
         false, Guard::rightWizard},
        {"bat_diamond", &isDiamond, true, 1, kLeaveAsItWas, {0, -0.153f}, nullptr, kStoneSound, true, false, Guard::none,
         true},
        {"mystery-bag", &isBag, true, kLeaveAsItWas, kLeaveAsItWas, {0, -0.2187f}, nullptr, kCatchSound},
        {"bat", &is2, true, 0, kLeaveAsItWas, {0, -0.153f}, nullptr, kStoneSound, true, false, Guard::none, true},
        {"bone", &is2, true, 0, kLeaveAsItWas, {0, -0.205f}, nullptr, kStoneSound},
        {"skull-dinosaurs", &is2, true, 0, kLeaveAsItWas, {-0.073f, -0.354f}, nullptr, kStoneSound},
        {"QuyBeo", nullptr, false, 0, kLeaveAsItWas, {0, -0.205f}, nullptr, nullptr},
    }};
    for (const Catch& c : catalogue) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

void Hook::declareFields(engine::Fields& fields)
{
    fields("hookDraged", hookDraged)("hookIdle", hookIdle)("goldTemp", goldTemp)("goldDraged", goldDraged)(
        "effectGoldBig", effectGoldBig)("effectGoldNormal", effectGoldNormal)("effectGoldSmall", effectGoldSmall)(
        "effectGoldGemLove", effectGoldGemLove)("effectGoldGemGreen", effectGoldGemGreen)(
        "effectGoldGemPink", effectGoldGemPink)("effectGoldGem", effectGoldGem)("bad", bad)("combo", combo)(
        "great", great)("perfect", perfect)("bat", bat)("moneyMysteryBag", moneyMysteryBag)("quybeo", quybeo)(
        "render", render)("moneyAdded", moneyAdded);
}

// --- life ---

void Hook::LoadResources() { moneyMysteryBag = engine::Random::range(100, 601); }

void Hook::Awake()
{
    LoadResources();
    render = gameObject().getComponent<engine::LineRenderer>();
}

void Hook::Start()
{
    if (render) {
        render->setPosition(0, cartPosition());
        render->setPosition(1, cartPosition());
        render->sortingLayerName = "man";
        render->sortingOrder = 2;
    }
    for (QuyBeo* devil : gameObject().world().findObjectsOfType<QuyBeo>()) quybeo.emplace_back(devil);
    isQuyNC = false;
    Instance = this;
    clear();
}

void Hook::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

glm::vec3 Hook::cartPosition() const
{
    return wagonController::Instance != nullptr ? wagonController::Instance->transform().position() : transform().position();
}

// --- small operations ---

void Hook::setIsTrigger(bool ok)
{
    if (Instance != nullptr) setTrigger(&Instance->gameObject(), ok);
}

void Hook::setSprite(bool a)
{
    if (auto* picture = gameObject().getComponent<engine::SpriteRenderer>()) picture->sprite = a ? hookDraged : hookIdle;
}

void Hook::clear()
{
    is500 = is250 = is100 = isBag = is2 = isBigStone = isSmallStone = isDiamond = false;
}

void Hook::ItemLight(bool b)
{
    if (!render) return;
    const glm::vec3 cart = cartPosition();
    const glm::vec3 tip = transform().position();
    if (b && glm::length(tip - cart) > 0) {
        render->setPosition(1, tip + kClawLightLength * glm::normalize(tip - cart));
    } else {
        render->setPosition(1, cart);
    }
}

void Hook::releaseMagnetDevil()
{
    setTrigger(quync.get(), false);
    if (auto* devil = quync ? quync->getComponent<QuyNamCham>() : nullptr) devil->move = true;
}

// --- contacts ---

void Hook::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    engine::GameObject& other = collision.gameObject;
    const std::string& name = other.name();
    // The thief devil and the gold it carries fly through the hook.
    if (name == "QuyAnTrom" || name == "gold_an_trom(Clone)") return;
    openLight = false;
    setIsTrigger(true);
    collision.collider.setTrigger(true);
    if (name == "boom" || name == "bat_bom") {
        gameObject().world().instantiate("prefabs/bum", other.transform().position());
        gameObject().world().destroy(&other);
        reelInEmpty();
    } else if (name == "Dark_WizardLeft" || name == "Dark_Wizard") {
        reelInEmpty();
        angerWizard(name == "Dark_WizardLeft");
    } else if (name == "quy_nam_cham") {
        holdOnMagnetDevil(other);
    } else if (!goldTemp) {
        grab(other);
    }
}

// The fat devil's collider is a trigger: the hook running out catches it all the same.
void Hook::OnTriggerEnter2D(engine::Collider2D& other)
{
    auto* own = gameObject().getComponent<engine::Collider2D>();
    if (own == nullptr || own->isTrigger() || other.gameObject().name() != "QuyBeo") return;
    OnCollisionEnter2D({other, *own, other.gameObject(), other.attachedRigidbody(), glm::vec2(transform().position())});
}

void Hook::reelInEmpty()
{
    wagonController::isDragDown = false;
    wagonController::isDragUp = true;
}

// The devil stops, laughs, pulls the hook to itself and holds it there.
void Hook::holdOnMagnetDevil(engine::GameObject& devil)
{
    if (auto* controller = devil.getComponent<QuyNamCham>()) controller->move = false;
    play(&AudioManager::SoundQuyNamChamPlay);
    playState(&devil, "QNC_Hut");
    // The devil turns to face the hook.
    engine::Transform& d = devil.transform();
    const float hookX = transform().position().x;
    const float y = d.rotation().y;
    if (hookX < d.position().x && std::abs(y) < 1e-3f) {
        d.setRotation(engine::quatFromEuler({0, 180, 0}));
    } else if (hookX > d.position().x && std::abs(y - 1.0f) < 1e-3f) {
        d.setRotation(glm::quat(1, 0, 0, 0));
    }
    quync = &devil;
    isQuyNC = true;
    transform().setPosition(d.position());
    if (wagonController::Instance != nullptr) wagonController::Instance->setDirAfterQNC();
}

engine::GameObject* Hook::hangCopy(engine::GameObject& object, bool keepRotation, const glm::vec2& offset,
                                   bool keepCloneName)
{
    const glm::quat rotation = keepRotation ? transform().rotation() : glm::quat(1, 0, 0, 0);
    engine::GameObject* copy = gameObject().world().instantiate(object, transform().position(), rotation, &transform());
    if (copy == nullptr) return nullptr;
    if (!keepCloneName) copy->setName(object.name());
    copy->transform().translate(glm::vec3(offset, 0), engine::Space::Self);
    return copy;
}

void Hook::grab(engine::GameObject& object)
{
    if (object.name() == "angelItem") {
        grabAngelHeart(object);
        return;
    }
    const Catch* c = findCatch(object.name());
    // Nothing the hook can carry: it comes back empty.
    if (c == nullptr) {
        reelInEmpty();
        return;
    }
    goldTemp = &object;
    setSprite(true);
    if (c->counted) GamePlayControl::countItems -= 1;
    if (c->mood != kLeaveAsItWas) state = c->mood;
    if (c->pose != kLeaveAsItWas) checkDrag = c->pose;
    engine::GameObject* copy = hangCopy(object, c->keepsRotation, c->hangingOffset, c->name == std::string("bat"));
    goldDraged = copy;
    if (copy != nullptr && c->effect != nullptr) {
        gameObject().world().instantiate(this->*(c->effect), transform().position(), glm::quat(1, 0, 0, 0), &copy->transform());
    }
    play(c->sound);
    if (c->flag != nullptr) *c->flag = true;
    if (copy != nullptr && c->hasMoney) {
        auto* from = object.getComponent<StarForGold>();
        auto* to = copy->getComponent<StarForGold>();
        if (from != nullptr && to != nullptr) to->setMoney(from->getMoney());
    }
    if (copy != nullptr && c->flag == nullptr) {
        // A creature that is carried no longer behaves like one.
        for (const auto& component : copy->components()) {
            if (engine::ComponentRegistry::nameOf(*component) == c->name) gameObject().world().destroy(component.get());
        }
        // The caught fat devil hangs stunned.
        playState(copy, "QuyBeoChet");
    }
    if (object.name() == "bat_diamond" && GamePlayControl::timeLeft() >= 1) {
        Player::ScoreNew += 2;
        if (GamePlayControl* control = GamePlayControl::Instance()) control->refreshScoreBar();
    }
    if (c->guard != Guard::none) checkGuardedTreasure(object, copy, c->guard == Guard::bothWizards);
    if (isQuyNC) return;
    // The carried bat stops flapping; its Start then leaves it where it hangs.
    if (c->isBat && copy != nullptr) {
        bat = copy->getComponent<BatController>();
        if (bat) bat->setAnimation(false);
    }
    reelInEmpty();
    setTrigger(copy, true);
    setIsTrigger(true);
    gameObject().world().destroy(&object);
}

void Hook::grabAngelHeart(engine::GameObject& heart)
{
    goldTemp = &heart;
    setSprite(true);
    engine::World& world = gameObject().world();
    engine::GameObject* copy = hangCopy(heart, true, {0, -0.205f}, false);
    goldDraged = copy;
    if (copy != nullptr) {
        const glm::vec3 at(copy->transform().position().x, copy->transform().position().y, 10.0f);
        world.instantiate("Particles/holyExplosionBase", at);
        world.instantiate("Particles/pointOfInterestBase", at, glm::quat(1, 0, 0, 0), &copy->transform());
    }
    is250 = true;
    state = 0;
    reelInEmpty();
    wagonController::DelayDraged = true;
    world.destroy(&heart);
}

// The carried copy stops circling too: it hangs from the hook now.
void Hook::checkGuardedTreasure(engine::GameObject& object, engine::GameObject* copy, bool leftToo)
{
    if (auto* treasure = object.getComponent<gold>()) {
        treasure->isDrag = true;
        if (auto* carried = copy ? copy->getComponent<gold>() : nullptr) carried->isDrag = true;
        gold::count -= 1;
        angerWizard(false);
    }
    if (!leftToo) return;
    if (auto* treasure = object.getComponent<gold_left>()) {
        treasure->isDrag = true;
        if (auto* carried = copy ? copy->getComponent<gold_left>() : nullptr) carried->isDrag = true;
        gold_left::count -= 1;
        angerWizard(true);
    }
}

// --- delivery at the cart ---

void Hook::Update()
{
    if (InstanceItem::isSuperClawItem) ItemLight(openLight);
    if (GamePlayControl::paused || ControllerApplication::isEscape) return;
    if (wagonController::isDragDown || wagonController::isDragUp) return;
    // A catch that reaches the cart in the last second stays on the hook.
    if (GamePlayControl::timeLeft() < 1 || !goldDraged) return;
    deliver();
}

void Hook::deliver()
{
    if (audio()) audio()->SoundKeoNgoamStop();
    if (goldDraged->name() == "angelItem") {
        restartHook();
        return;
    }
    setIsTrigger(false);
    addScore();
    if (isBag && deliverBagItem()) return;
    praise();
    releaseCatch();
}

// The angel's heart goes back to the angel. Nothing is credited.
void Hook::restartHook()
{
    if (goldDraged) HeartAngel::flyToAngel(*goldDraged);
    releaseCatch();
    wagonController::DelayDraged = false;
}

void Hook::releaseCatch()
{
    gameObject().world().destroy(goldDraged.get());
    goldDraged = nullptr;
    setSprite(false);
    clear();
}

// A bag that held spinach or dynamite: the item appears and flies off; no praise.
bool Hook::deliverBagItem()
{
    const char* item = indexBag == 6 ? "items/BoomItemActive" : indexBag == 5 ? "items/SpinachItem" : nullptr;
    if (item == nullptr) return false;
    if (engine::GameObject* pickup = gameObject().world().instantiate(item, transform().position())) {
        setTrigger(pickup, true);
        // The pick-up's flight to the dynamite button comes with the level's inhabitants.
        if (auto flight = engine::ComponentRegistry::create("mysteryItem")) {
            pickup->addComponent(std::move(flight));
            gameObject().world().awaken(*pickup);
        }
    }
    if (indexBag == 5) {
        InstanceItem::isSpinach = true;
        if (wagonController::Instance != nullptr) wagonController::Instance->playMinerState("van_noi_cong");
    }
    releaseCatch();
    return true;
}

void Hook::addScore()
{
    checkDrag = 1;
    engine::GameObject& caught = *goldDraged;
    const std::string& tag = caught.tag();
    auto nuggetMoney = [&caught] {
        auto* star = caught.getComponent<StarForGold>();
        return star != nullptr ? star->getMoney() : 0;
    };
    int value = 0;
    bool* flag = nullptr;
    if (tag == "small-stone" || tag == "big-stone") {
        const bool big = tag == "big-stone";
        value = (big ? 20 : 10) * (InstanceItem::isStone ? 3 : 1);
        flag = big ? &isBigStone : &isSmallStone;
        countCombo = 0;
        checkDrag = 2;
    } else if (tag == "money2") {
        value = 2;
        flag = &is2;
        countCombo = 0;
    } else if (tag == "small-gold" || tag == "small-gold_DW") {
        value = tag == "small-gold" ? nuggetMoney() : 100;
        flag = &is100;
        countCombo = 0;
    } else if (tag == "normal-gold") {
        value = nuggetMoney();
        flag = &is250;
    } else if (tag == "big-gold") {
        value = nuggetMoney();
        flag = &is500;
        checkDrag = 2;
    } else if (tag == "diamond") {
        // A gem credits every pop-up still flying at once.
        if (gameObject().world().findObjectOfType<Money>() != nullptr) Player::Score = Player::ScoreNew;
        const bool fixed = caught.name() == "gem2" || caught.name() == "gem_love";
        value = fixed ? 800 : InstanceItem::isDiamond ? 900 : 600;
        flag = &isDiamond;
    } else if (tag == "mystery-bag") {
        flag = &isBag;
        indexBag = engine::Random::range(4, 7);
        if (indexBag == 4) {
            moneyMysteryBag = engine::Random::range(100, 601);
            value = InstanceItem::isClover ? static_cast<int>(moneyMysteryBag * 1.5) : moneyMysteryBag;
        } else if (InstanceItem::isClover) {
            indexBag = 5;
        }
    }
    clear();
    if (flag != nullptr) *flag = true;
    if (value > 0) {
        Player::ScoreNew += value;
        moneyAdded = value;
    }
    if (GamePlayControl* control = GamePlayControl::Instance()) control->refreshScoreBar();
}

engine::GameObject* Hook::word(const std::string& resource, const glm::vec3& at)
{
    return gameObject().world().instantiate(resource, at);
}

void Hook::praise()
{
    const glm::vec3 wordAt = cartPosition() + kWordOffset;
    const std::string& name = goldDraged->name();
    if (isBag) {
        createMon(moneyAdded);
        if (moneyAdded >= bagGreatFrom) {
            word(great, wordAt);
            countCombo += 1;
            state = 1;
        } else {
            state = 0;
            countCombo = 0;
        }
    } else if (isBigStone || isSmallStone || is2) {
        createMon(moneyAdded);
        word(bad, wordAt);
    } else if (name == "QuyBeo") {
        createMon(20);
        Player::ScoreNew += 20;
        if (GamePlayControl* control = GamePlayControl::Instance()) control->refreshScoreBar();
        countCombo = 0;
    } else {
        // A diamond bat shows the 2 credited at the grab with the gem's value.
        createMon(name == "bat_diamond" ? (InstanceItem::isDiamond ? 902 : 602) : moneyAdded);
        const std::int64_t uncredited = Player::ScoreNew - Player::Score;
        if (uncredited >= 500) {
            word(perfect, wordAt);
            if (audio()) audio()->SoundOngGiaCuoiPlay();
            countCombo += 1;
            state = 1;
        } else if (uncredited >= 250) {
            word(great, wordAt);
            countCombo += 1;
            state = 0;
        }
    }
    payCombo();
    showMood();
}

void Hook::payCombo()
{
    if (countCombo < 3) return;
    const glm::vec3 cart = cartPosition();
    word(combo, cart - kWordOffset);
    const int bonus = countCombo * 100 - 200;
    engine::GameObject* number = CreateMoney::create(bonus, cart - kComboNumberOffset);
    number->addComponent<EmotionalWordScript>();
    gameObject().world().awaken(*number);
    Player::ScoreNew += bonus;
    if (GamePlayControl* control = GamePlayControl::Instance()) control->refreshScoreBar();
}

void Hook::showMood()
{
    if (wagonController::Instance == nullptr) return;
    if (state == 1) wagonController::Instance->playMinerState("crazy");
    if (state == 2) wagonController::Instance->playMinerState("sad");
}

void Hook::createMon(int number)
{
    if (number <= 0) return;
    const glm::vec3 at = goldDraged ? goldDraged->transform().position() : transform().position();
    engine::GameObject* popup = CreateMoney::createforGold(number, at);
    popup->transform().setLocalScale({0, 0, 1});
    popup->transform().setPosition(at);
    popup->addComponent<Money>();
    gameObject().world().awaken(*popup);
}

namespace {
engine::StaticFields::Entry quyncEntry()
{
    engine::StaticFields::Entry entry;
    entry.read = [] { return engine::detail::refName(Hook::quync.get()); };
    entry.write = [](const std::string&) { return std::string("is an object reference and cannot be set"); };
    entry.reset = [] { Hook::quync = nullptr; };
    return entry;
}

const engine::ComponentRegistration<Hook> registration("Hook");
const engine::StaticFieldRegistration statics{
    {"Hook.indexBag", &Hook::indexBag},     {"Hook.Instance", &Hook::Instance},
    {"Hook.countCombo", &Hook::countCombo}, {"Hook.is500", &Hook::is500},
    {"Hook.is250", &Hook::is250},           {"Hook.is100", &Hook::is100},
    {"Hook.isBag", &Hook::isBag},           {"Hook.is2", &Hook::is2},
    {"Hook.isBigStone", &Hook::isBigStone}, {"Hook.isSmallStone", &Hook::isSmallStone},
    {"Hook.isDiamond", &Hook::isDiamond},   {"Hook.checkDrag", &Hook::checkDrag},
    {"Hook.isQuyNC", &Hook::isQuyNC},       {"Hook.state", &Hook::state},
    {"Hook.openLight", &Hook::openLight},
};
const bool derivedRegistered = [] {
    engine::StaticFields::add("Hook.quync", quyncEntry());
    engine::StaticFields::addInstance("Hook", [] { return static_cast<engine::Component*>(Hook::Instance); });
    return true;
}();
} // namespace
