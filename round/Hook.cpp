/*
 * Handles a catch from first touch to payment. A contact is looked up by name in the catalogue: it
 * passes, explodes, angers a wizard, holds the hook, or goes to grab(), which hangs a copy on the
 * hook, removes the original and starts reeling in through wagonController's static drag flags.
 * When both flags are down, Update() calls deliver(): addScore() credits Player::ScoreNew,
 * praise() shows the words and pop-ups, and releaseCatch() destroys the copy. Mood, combo count
 * and carried flags are static, so they outlast a single catch and other components can read them.
 */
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
#include "inhabitants/BatController.h"
#include "inhabitants/DWController.h"
#include "inhabitants/DWControllerLeft.h"
#include "inhabitants/HeartAngel.h"
#include "inhabitants/InstanceItem.h"
#include "inhabitants/QuyBeo.h"
#include "inhabitants/QuyNamCham.h"
#include "profile/Player.h"
#include "round/ControllerApplication.h"
#include "round/CreateMoney.h"
#include "round/EmotionalWordScript.h"
#include "round/GamePlayControl.h"
#include "round/Money.h"
#include "round/StarForGold.h"
#include "round/gold.h"
#include "round/gold_left.h"
#include "round/wagonController.h"


// Result of the last bag roll: 4 is money, 5 spinach, 6 dynamite. rollBag() sets it and
// deliverBagItem() acts on it.
int Hook::indexBag = 0;
Hook* Hook::Instance = nullptr;
// Good deliveries in a row. It starts paying at 3, and a tag that breaks combos, a poor bag or an
// untagged catch with money sets it back to 0.
int Hook::countCombo = 0;
bool Hook::is500 = false;
bool Hook::is250 = false;
bool Hook::is100 = false;
bool Hook::isBag = false;
bool Hook::is2 = false;
bool Hook::isBigStone = false;
bool Hook::isSmallStone = false;
bool Hook::isDiamond = false;
// How hard the miner pulls: 2 for a heavy catch, 1 as set at delivery. GamePlayControl hands it to
// the cart when play resumes.
int Hook::checkDrag = 0;
bool Hook::isQuyNC = false;
engine::Ref<engine::GameObject> Hook::quync;
// The miner's mood after a delivery: 1 crazy, 2 sad, 0 no change of animation.
int Hook::state = 0;
// Whether the claw light may show. A contact that does not pass through the hook turns it off.
bool Hook::openLight = true;

using Sound = void (AudioManager::*)();
using Catalogue = CatchCatalogue;

namespace {
constexpr float kClawLightLength = 5.0f;
// Words stand in the sky above the grass edge, where they read, and between the side hints,
// which are drawn over everything: the praise right of the cart, "combo" left of it.
const glm::vec3 kPraiseOffset{0.8f, 0.3f, 0};
const glm::vec3 kComboOffset{-0.7f, 0.3f, 0};
const glm::vec3 kComboNumberOffset{0.8f, 0.2f, 0};

AudioManager* audio() { return AudioManager::Instance(); }

void play(Sound sound)
{
    // Without an audio manager, as when the scene is run alone, sounds are dropped quietly.
    if (sound != nullptr && audio() != nullptr) (audio()->*sound)();
}

void play(Catalogue::Sound sound)
{
    // Other catalogue sounds match neither line and stay silent.
    if (sound == Catalogue::Sound::stone) play(&AudioManager::SoundGapTrungDaPlay);
    if (sound == Catalogue::Sound::caught) play(&AudioManager::SoundThaTrungVatPlay);
}

void setTrigger(engine::GameObject* object, bool trigger)
{
    if (object == nullptr) return;
    if (auto* collider = object->getComponent<engine::Collider2D>()) collider->setTrigger(trigger);
}

void playState(engine::GameObject* object, const std::string& stateName)
{
    if (object == nullptr) return;
    if (auto* animator = object->getComponent<engine::Animator>()) animator->Play(stateName);
}

// A dark wizard whose treasure is touched turns angry.
void angerWizard(Catalogue::Wizard side)
{
    play(&AudioManager::SoundQuyXoayKeuPlay);
    if (side == Catalogue::Wizard::left) {
        DWControllerLeft::angry();
    } else {
        DWController::angry();
    }
}

int moodState(Catalogue::Mood mood)
{
    // Moods other than crazy and sad give 0. grab() tests for leaveAsItWas beforehand, because
    // here it would reset the mood.
    return mood == Catalogue::Mood::crazy ? 1 : mood == Catalogue::Mood::sad ? 2 : 0;
}
} // namespace

// Turns a catalogue flag into the static it stands for, so that the catalogue can name a flag
// without knowing this class. The result is null for none, and callers must test it.
bool* Hook::flag(Catalogue::Flag flag)
{
    switch (flag) {
    case Catalogue::Flag::is500: return &is500;
    case Catalogue::Flag::is250: return &is250;
    case Catalogue::Flag::is100: return &is100;
    case Catalogue::Flag::isBag: return &isBag;
    case Catalogue::Flag::is2: return &is2;
    case Catalogue::Flag::isBigStone: return &isBigStone;
    case Catalogue::Flag::isSmallStone: return &isSmallStone;
    case Catalogue::Flag::isDiamond: return &isDiamond;
    case Catalogue::Flag::none: break;
    }
    return nullptr;
}

bool Hook::isCarrying(Catalogue::Flag carried)
{
    const bool* set = flag(carried);
    return set != nullptr && *set;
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

void Hook::LoadResources()
{
    const Catalogue& catalogue = Catalogue::current();
    // The upper bound of range() is excluded, hence the + 1 that lets the highest amount come up.
    moneyMysteryBag = engine::Random::range(catalogue.bagMoneyFrom, catalogue.bagMoneyTo + 1);
}

void Hook::Awake()
{
    LoadResources();
    render = gameObject().getComponent<engine::LineRenderer>();
}

void Hook::Start()
{
    if (render) {
        // Both ends start at the cart, so the line has no length until ItemLight() moves its
        // second point.
        render->setPosition(0, cartPosition());
        render->setPosition(1, cartPosition());
        render->sortingLayerName = "man";
        render->sortingOrder = 2;
    }
    for (QuyBeo* devil : gameObject().world().findObjectsOfType<QuyBeo>()) quybeo.emplace_back(devil);
    isQuyNC = false;
    Instance = this;
    // The flags are static and would otherwise carry over from the hook of the level before.
    clear();
}

void Hook::OnDestroy()
{
    // If a new hook has already taken over, destroying the old one must not clear its entry.
    if (Instance == this) Instance = nullptr;
}

glm::vec3 Hook::cartPosition() const
{
    // Without a cart the hook's own position stands in, so callers always get a usable point.
    return wagonController::Instance != nullptr ? wagonController::Instance->transform().position() : transform().position();
}

// --- small operations ---

void Hook::setIsTrigger(bool ok)
{
    // Acts on the registered hook and not on this object, and does nothing before Start() or after
    // the hook is gone.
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
    // The length test is needed because normalising a zero vector gives no valid direction, and
    // the hook may sit exactly at the cart.
    if (b && glm::length(tip - cart) > 0) {
        // The beam goes on from the tip in the direction of the rope. With the cart at (0, 2) and
        // the tip at (0, 1), it ends at (0, -4).
        render->setPosition(1, tip + kClawLightLength * glm::normalize(tip - cart));
    } else {
        render->setPosition(1, cart);
    }
}

void Hook::releaseMagnetDevil()
{
    // The devil becomes solid again and may move on, undoing what holdOnMagnetDevil() stopped.
    setTrigger(quync.get(), false);
    if (auto* devil = quync ? quync->getComponent<QuyNamCham>() : nullptr) devil->move = true;
}

// --- contacts ---

void Hook::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    engine::GameObject& other = collision.gameObject;
    const Catalogue::Contact* contact = Catalogue::current().contactWith(other.name());
    // The thief devil and the gold it carries fly through the hook.
    if (contact != nullptr && *contact == Catalogue::Contact::passes) return;
    openLight = false;
    // From here on the hook no longer collides solidly, so on its way back it does not push or
    // catch other objects. OnTriggerEnter2D() relies on this too.
    setIsTrigger(true);
    collision.collider.setTrigger(true);
    if (contact == nullptr) {
        // An object without a contact entry is a possible catch. While goldTemp is set the hook
        // has one already, so a second touch in the same throw is ignored.
        if (!goldTemp) grab(other);
        return;
    }
    switch (*contact) {
    case Catalogue::Contact::explodes:
        // The blast is placed before the object is destroyed, as it needs the object's position.
        gameObject().world().instantiate("prefabs/bum", other.transform().position());
        gameObject().world().destroy(&other);
        reelInEmpty();
        break;
    case Catalogue::Contact::rightWizard:
    case Catalogue::Contact::leftWizard:
        reelInEmpty();
        angerWizard(*contact == Catalogue::Contact::leftWizard ? Catalogue::Wizard::left : Catalogue::Wizard::right);
        break;
    case Catalogue::Contact::holds: holdOnMagnetDevil(other); break;
    case Catalogue::Contact::passes: break;
    }
}

// The fat devil's collider is a trigger: the hook running out catches it all the same.
void Hook::OnTriggerEnter2D(engine::Collider2D& other)
{
    auto* own = gameObject().getComponent<engine::Collider2D>();
    // A hook that is itself a trigger is already on its way back or holds something, so it catches
    // nothing more.
    if (own == nullptr || own->isTrigger()) return;
    const Catalogue::Catch* c = Catalogue::current().catchNamed(other.gameObject().name());
    if (c == nullptr || !c->caughtThroughTrigger) return;
    // Rebuilds the contact as a collision, with the hook's position as the contact point, so that
    // both kinds take the same path.
    OnCollisionEnter2D({other, *own, other.gameObject(), other.attachedRigidbody(), glm::vec2(transform().position())});
}

void Hook::reelInEmpty()
{
    // Flips the cart from letting out to pulling in. With isDragUp set, Update() waits until the
    // cart clears it before it delivers.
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
    // This is the y part of the quaternion, not an angle: 0 when unturned, and sin(90°) = 1 after
    // half a turn about y. The devil turns only if it faces away from the hook.
    const float y = d.rotation().y;
    if (hookX < d.position().x && std::abs(y) < 1e-3f) {
        d.setRotation(engine::quatFromEuler({0, 180, 0}));
    } else if (hookX > d.position().x && std::abs(y - 1.0f) < 1e-3f) {
        d.setRotation(glm::quat(1, 0, 0, 0));
    }
    quync = &devil;
    // While this is set, grab() does not start reeling in, and the magnet button becomes usable.
    isQuyNC = true;
    transform().setPosition(d.position());
    if (wagonController::Instance != nullptr) wagonController::Instance->setDirAfterQNC();
}

engine::GameObject* Hook::hangCopy(engine::GameObject& object, const Catalogue::Catch& c)
{
    // Most entries decide between the hook's tilt and an upright picture; the quaternion (1, 0, 0,
    // 0) is no rotation.
    const glm::quat rotation = c.keepsRotation ? transform().rotation() : glm::quat(1, 0, 0, 0);
    engine::GameObject* copy = gameObject().world().instantiate(object, transform().position(), rotation, &transform());
    if (copy == nullptr) return nullptr;
    // The catalogue is searched by name at delivery, so the copy takes the original's name unless
    // its entry is meant to match the clone's.
    if (!c.keepsCloneName) copy->setName(object.name());
    // The offset follows the copy's own axes, so a tilted catch still hangs in the right place on
    // the claw.
    copy->transform().translate(glm::vec3(c.hang, 0), engine::Space::Self);
    return copy;
}

void Hook::effectOn(engine::GameObject& copy, Catalogue::Effect effect)
{
    const std::string* resource = nullptr;
    switch (effect) {
    case Catalogue::Effect::goldBig: resource = &effectGoldBig; break;
    case Catalogue::Effect::goldNormal: resource = &effectGoldNormal; break;
    case Catalogue::Effect::goldSmall: resource = &effectGoldSmall; break;
    case Catalogue::Effect::gemLove: resource = &effectGoldGemLove; break;
    case Catalogue::Effect::gemGreen: resource = &effectGoldGemGreen; break;
    case Catalogue::Effect::gemPink: resource = &effectGoldGemPink; break;
    case Catalogue::Effect::gem: resource = &effectGoldGem; break;
    case Catalogue::Effect::none: return;
    }
    // The effect is a child of the copy and so travels with it to the cart.
    gameObject().world().instantiate(*resource, transform().position(), glm::quat(1, 0, 0, 0), &copy.transform());
}

// A carried creature no longer behaves like one, and hangs stunned.
void Hook::stun(engine::GameObject& copy, const Catalogue::Catch& c)
{
    // The behaviour to remove is matched by its registered component name, as given in the
    // catalogue.
    for (const auto& component : copy.components()) {
        if (engine::ComponentRegistry::nameOf(*component) == c.stunnedLoses) gameObject().world().destroy(component.get());
    }
    playState(&copy, c.stunnedState);
}

void Hook::grab(engine::GameObject& object)
{
    const Catalogue::Catch* c = Catalogue::current().catchNamed(object.name());
    // Nothing the hook can carry: it comes back empty.
    if (c == nullptr) {
        reelInEmpty();
        return;
    }
    // The heart takes its own path, since it is neither counted nor paid and must hold up the cart
    // until it is back.
    if (c->returnsToAngel) {
        grabAngelHeart(object, *c);
        return;
    }
    goldTemp = &object;
    setSprite(true);
    // Counted off at the grab, so GamePlayControl::levelCleared() must also look at what the hook
    // carries.
    if (c->counted) GamePlayControl::countItems -= 1;
    if (c->mood != Catalogue::Mood::leaveAsItWas) state = moodState(c->mood);
    if (c->heavy) checkDrag = 2;
    // The copy may be null, so each later step that needs it tests for that; the original must
    // live until the end, as its data is still read.
    engine::GameObject* copy = hangCopy(object, *c);
    goldDraged = copy;
    if (copy != nullptr) effectOn(*copy, c->effect);
    play(c->sound);
    if (bool* carried = flag(c->flag)) *carried = true;
    if (copy != nullptr && c->nugget) {
        auto* from = object.getComponent<StarForGold>();
        auto* to = copy->getComponent<StarForGold>();
        // The nugget's own amount is handed over, because delivery reads the money from the copy
        // and the original is gone by then.
        if (from != nullptr && to != nullptr) to->setMoney(from->getMoney());
    }
    if (copy != nullptr && !c->stunnedLoses.empty()) stun(*copy, *c);
    // This money is credited at once, but only while at least a second is left. praise() adds the
    // same amount to the pop-up later without crediting it again.
    if (c->grabMoney > 0 && GamePlayControl::timeLeft() >= 1) {
        Player::ScoreNew += c->grabMoney;
        if (GamePlayControl* control = GamePlayControl::Instance()) control->refreshScoreBar();
    }
    checkGuardedTreasure(object, copy, *c);
    if (isQuyNC) return;
    // The carried bat stops flapping; its Start then leaves it where it hangs.
    if (auto* carriedBat = copy ? copy->getComponent<BatController>() : nullptr) {
        bat = carriedBat;
        bat->setAnimation(false);
    }
    reelInEmpty();
    // As a trigger the copy does not knock into other objects while it is pulled through the
    // ground.
    setTrigger(copy, true);
    setIsTrigger(true);
    gameObject().world().destroy(&object);
}

void Hook::grabAngelHeart(engine::GameObject& heart, const Catalogue::Catch& c)
{
    goldTemp = &heart;
    setSprite(true);
    engine::World& world = gameObject().world();
    engine::GameObject* copy = hangCopy(heart, c);
    goldDraged = copy;
    if (copy != nullptr) {
        const glm::vec3 at(copy->transform().position().x, copy->transform().position().y, 10.0f);
        world.instantiate("Particles/holyExplosionBase", at);
        world.instantiate("Particles/pointOfInterestBase", at, glm::quat(1, 0, 0, 0), &copy->transform());
    }
    if (bool* carried = flag(c.flag)) *carried = true;
    // Unlike in grab(), the mood is always overwritten here, so leaveAsItWas counts as 0.
    state = moodState(c.mood);
    reelInEmpty();
    // Stays set for the whole way up; restartHook() clears it once the heart has been sent to the
    // angel.
    wagonController::DelayDraged = true;
    world.destroy(&heart);
}

// The carried copy stops circling too: it hangs from the hook now.
void Hook::checkGuardedTreasure(engine::GameObject& object, engine::GameObject* copy, const Catalogue::Catch& c)
{
    // A treasure may have more than one guard; sides on which this object does not circle are
    // passed over.
    for (Catalogue::Wizard side : c.guards) {
        CirclingTreasure* treasure = CirclingTreasure::of(object, side);
        if (treasure == nullptr) continue;
        // Set on the original as well as on the copy, since either may still be updated before the
        // original is destroyed.
        treasure->isDrag = true;
        if (CirclingTreasure* carried = copy ? CirclingTreasure::of(*copy, side) : nullptr) carried->isDrag = true;
        CirclingTreasure::taken(side);
        angerWizard(side);
    }
}

// --- delivery at the cart ---

void Hook::Update()
{
    // Comes before the pause test, so the light follows the hook even while play stands still.
    if (InstanceItem::isSuperClawItem) ItemLight(openLight);
    if (GamePlayControl::paused || ControllerApplication::isEscape) return;
    // With neither flag set the hook is at rest at the cart, which is when a catch can be handed
    // in.
    if (wagonController::isDragDown || wagonController::isDragUp) return;
    // A catch that reaches the cart in the last second stays on the hook.
    if (GamePlayControl::timeLeft() < 1 || !goldDraged) return;
    deliver();
}

void Hook::deliver()
{
    if (audio()) audio()->SoundKeoNgoamStop();
    const Catalogue& catalogue = Catalogue::current();
    // Looked up before anything is released, because both the name and the tag are read from the
    // hanging copy.
    const Catalogue::Catch* byName = catalogue.catchNamed(goldDraged->name());
    if (byName != nullptr && byName->returnsToAngel) {
        restartHook();
        return;
    }
    // The hook becomes solid again, ready to collide on the next throw.
    setIsTrigger(false);
    // Must come before the bag test: it rolls the bag and sets isBag from the tag of the catch.
    addScore();
    if (isBag && deliverBagItem()) return;
    praise(catalogue.valueOfTag(goldDraged->tag()), byName);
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
    // Destroy first and clear the reference after, since the reference is the only handle to the
    // copy. The idle picture and empty flags then make the hook ready for the next throw.
    gameObject().world().destroy(goldDraged.get());
    goldDraged = nullptr;
    setSprite(false);
    clear();
}

// A bag that held spinach or dynamite: the item appears and flies off; no praise.
bool Hook::deliverBagItem()
{
    const char* item = indexBag == 6 ? "items/BoomItemActive" : indexBag == 5 ? "items/SpinachItem" : nullptr;
    // A roll of 4 is money, so deliver() goes on to the usual praise.
    if (item == nullptr) return false;
    if (engine::GameObject* pickup = gameObject().world().instantiate(item, transform().position())) {
        setTrigger(pickup, true);
        // The pick-up's flight to the dynamite button comes with the level's inhabitants.
        if (auto flight = engine::ComponentRegistry::create("mysteryItem")) {
            pickup->addComponent(std::move(flight));
            // A component added at run time has to be woken by hand, here and for the pop-ups
            // below.
            gameObject().world().awaken(*pickup);
        }
    }
    if (indexBag == 5) {
        // Spinach takes effect at once, while dynamite is left to the flying item.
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
    const Catalogue& catalogue = Catalogue::current();
    const Catalogue::Value* byTag = catalogue.valueOfTag(caught.tag());
    int value = 0;
    bool* carried = nullptr;
    if (byTag != nullptr) {
        carried = flag(byTag->flag);
        if (byTag->breaksCombo) countCombo = 0;
        if (byTag->heavy) checkDrag = 2;
        // A gem credits every pop-up still flying at once.
        if (byTag->settlesPopups && gameObject().world().findObjectOfType<Money>() != nullptr) Player::Score = Player::ScoreNew;
        const auto* star = caught.getComponent<StarForGold>();
        // The amount may depend on the tag, the named catch and the nugget's own money; where the
        // catalogue gives none it counts as 0.
        value = byTag->moneyFor(catalogue.catchNamed(caught.name()), star != nullptr ? star->getMoney() : 0).value_or(0);
        if (byTag->kind == Catalogue::Money::bag) value = rollBag(catalogue);
    }
    // The flags set at the grab are replaced by the one belonging to the tag. The pointer was
    // fetched earlier and stays valid, as it points to a static.
    clear();
    if (carried != nullptr) *carried = true;
    if (value > 0) {
        // Only the running total rises here; Player::Score follows later, so the gap shows money
        // still on its way.
        Player::ScoreNew += value;
        moneyAdded = value;
    }
    if (GamePlayControl* control = GamePlayControl::Instance()) control->refreshScoreBar();
}

// Money one time in three, else spinach or dynamite; the clover turns dynamite into spinach.
int Hook::rollBag(const Catalogue& catalogue)
{
    // Gives 4, 5 or 6, as 7 is excluded.
    indexBag = engine::Random::range(4, 7);
    if (indexBag == 4) {
        moneyMysteryBag = engine::Random::range(catalogue.bagMoneyFrom, catalogue.bagMoneyTo + 1);
        // The cast drops any fraction, so the clover's amount is rounded down to whole money.
        return InstanceItem::isClover ? static_cast<int>(static_cast<float>(moneyMysteryBag) * catalogue.cloverFactor)
                                      : moneyMysteryBag;
    }
    // Reached only for 5 or 6, so with the clover a bag holds either money or spinach.
    if (InstanceItem::isClover) indexBag = 5;
    return 0;
}

engine::GameObject* Hook::word(const std::string& resource, const glm::vec3& at)
{
    return gameObject().world().instantiate(resource, at);
}

void Hook::praise(const Catalogue::Value* byTag, const Catalogue::Catch* byName)
{
    const glm::vec3 wordAt = cartPosition() + kPraiseOffset;
    // A bag is judged by its own amount against bagGreatFrom, and anything less ends the combo.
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
    } else if (byTag != nullptr && byTag->badPraise) {
        createMon(moneyAdded);
        word(bad, wordAt);
    } else if (byTag == nullptr && byName != nullptr && byName->money) {
        // An untagged catch (the fat devil) brings its money quietly.
        createMon(*byName->money);
        // addScore() pays by tag, so an untagged catch has not been credited yet and is paid here.
        Player::ScoreNew += *byName->money;
        if (GamePlayControl* control = GamePlayControl::Instance()) control->refreshScoreBar();
        countCombo = 0;
    } else {
        // What was credited at the grab shows with the delivery.
        createMon(moneyAdded + (byName != nullptr ? byName->grabMoney : 0));
        // This includes earlier money still flying. With Score 1000, 100 on its way and a catch of
        // 200, the gap is 300 and earns "great". Below 250 there is no word, and the combo stays
        // as it was.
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
    // Comes after the branches, as it needs the combo count they have just changed.
    payCombo();
    showMood();
}

void Hook::payCombo()
{
    if (countCombo < 3) return;
    const glm::vec3 cart = cartPosition();
    word(combo, cart + kComboOffset);
    // A combo of 3 pays 100, 4 pays 200 and 5 pays 300. The count is not reset, so each further
    // good catch pays more.
    const int bonus = countCombo * 100 - 200;
    // The offset is subtracted, which puts the number 0.8 left of the cart and 0.2 below it.
    engine::GameObject* number = CreateMoney::create(bonus, cart - kComboNumberOffset);
    number->addComponent<EmotionalWordScript>();
    gameObject().world().awaken(*number);
    Player::ScoreNew += bonus;
    if (GamePlayControl* control = GamePlayControl::Instance()) control->refreshScoreBar();
}

void Hook::showMood()
{
    if (wagonController::Instance == nullptr) return;
    // A state of 0 plays nothing and leaves the miner's current animation running.
    if (state == 1) wagonController::Instance->playMinerState("crazy");
    if (state == 2) wagonController::Instance->playMinerState("sad");
}

void Hook::createMon(int number)
{
    // Nothing is shown for zero, so a worthless catch gets no pop-up.
    if (number <= 0) return;
    const glm::vec3 at = goldDraged ? goldDraged->transform().position() : transform().position();
    engine::GameObject* popup = CreateMoney::createforGold(number, at);
    // Starts at zero size and so cannot be seen until something scales it up.
    popup->transform().setLocalScale({0, 0, 1});
    popup->transform().setPosition(at);
    popup->addComponent<Money>();
    gameObject().world().awaken(*popup);
}

namespace {
engine::StaticFields::Entry quyncEntry()
{
    engine::StaticFields::Entry entry;
    // An object reference can be shown by name and reset to null, but text cannot set it, so
    // writing returns an explanation instead.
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
    // Reads Hook::Instance at each query, so it follows the hook of the current level and gives
    // null between levels.
    engine::StaticFields::addInstance("Hook", [] { return static_cast<engine::Component*>(Hook::Instance); });
    return true;
}();
} // namespace
