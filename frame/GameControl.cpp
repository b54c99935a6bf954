#include "frame/GameControl.h"

#include "config/GameConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "profile/Player.h"

using engine::PlayerPrefs;

int GameControl::count_game = 0;

GameControl::Display& GameControl::display()
{
    static Display hooks;
    return hooks;
}

namespace {
const char* const kKeyTimeBonus = "TimeBonus";
constexpr int kDailyGems = 20;
constexpr double kSecondsPerDay = 86400.0;
// How long to wait before looking again when the bonus can't be paid now: the stored bonus
// day lies in the future, or the store can't record the payment.
constexpr double kRetrySeconds = 300.0;
} // namespace

void GameControl::Awake()
{
    SingletonClass<GameControl>::Awake();
    if (Instance() != this) return; // a duplicate from a reloaded scene; it is going
    gameObject().world().dontDestroyOnLoad(&gameObject());
}

void GameControl::declareFields(engine::Fields& fields) { fields("_time", _time); }

void GameControl::Start()
{
    Player::LoadInfoPlayer();
    if (Player::Stamina() < GameConfig::LimitStamina) {
        StartCountDownAddStamina();
    } else {
        StopCountDownAddStamina();
    }
    StartCoroutine(CheckGemsBonusDay());
}

bool GameControl::staminaCountdownRunning() const
{
    auto state = countDown_.lock();
    return state && !state->stopped && !state->finished();
}

// A start while a countdown runs leaves it alone: spending stamina must not throw away
// the progress toward the next point, and only one countdown may ever run.
void GameControl::StartCountDownAddStamina()
{
    if (staminaCountdownRunning()) return;
    countDown_ = StartCoroutine(CountDownAddStamina());
}

void GameControl::StopCountDownAddStamina()
{
    StopCoroutine(countDown_);
    countDown_.reset();
}

// The main menu, when it is on screen, shows the seconds left and the new stamina.
engine::Routine GameControl::CountDownAddStamina()
{
    _time = static_cast<float>(GameConfig::StaminaTime);
    while (_time > 0) {
        _time -= engine::Time::deltaTime();
        if (display().staminaTime) display().staminaTime(static_cast<int>(_time));
        co_await engine::NextFrame();
    }
    // This countdown is over: the property below may start the next one.
    countDown_.reset();
    if (Player::Stamina() < GameConfig::LimitStamina) {
        Player::Stamina(Player::Stamina() + 1);
        Player::SetStamina();
        if (display().stamina) display().stamina(Player::Stamina());
    }
}

bool GameControl::lastBonusDay(double& day)
{
    if (!PlayerPrefs::HasKey(kKeyTimeBonus, engine::PrefType::String)) return false;
    const std::string text = PlayerPrefs::GetString(kKeyTimeBonus);
    if (engine::Clock::parse(text, day)) return true;
    // Appended piece by piece: GCC 12 at -O2 -g takes the chained + for an overflowing copy.
    std::string problem = "preferences: \"";
    problem.append(kKeyTimeBonus).append("\" holds '").append(text);
    problem.append("', not a date YYYY-MM-DDTHH:MM:SS; the daily bonus counts as never given");
    engine::Log::line(problem);
    return false;
}

void GameControl::payDailyBonus(double now)
{
    Player::Diamond += kDailyGems;
    Player::SetDiamond();
    if (display().gems) display().gems(Player::Diamond);
    PlayerPrefs::SetString(kKeyTimeBonus, engine::Clock::format(engine::Clock::startOfDay(now)));
    PlayerPrefs::Save();
}

// Once per calendar day: paid when no bonus day is stored or the stored day is over; a
// stored day that is today waits for midnight, one in the future (the clock was set back)
// is looked at again later. While the store can't save, the day of a payment couldn't be
// kept and every start would pay again: the bonus waits until the store saves again.
engine::Routine GameControl::CheckGemsBonusDay()
{
    for (;;) {
        const double now = engine::Clock::now();
        const double today = engine::Clock::startOfDay(now);
        double stored = 0;
        const bool given = lastBonusDay(stored);
        const bool due = !given || engine::Clock::startOfDay(stored) < today;
        if ((given && engine::Clock::startOfDay(stored) > today) || (due && !canRecordBonus())) {
            co_await engine::WaitForSecondsRealtime(kRetrySeconds);
            continue;
        }
        if (due) payDailyBonus(now);
        co_await engine::WaitForSecondsRealtime(today + kSecondsPerDay - now);
    }
}

bool GameControl::canRecordBonus()
{
    if (!PlayerPrefs::store().cannotSave()) return true;
    if (!bonusWaitLogged_) engine::Log::line("daily bonus: progress can't be saved now; the bonus waits until it can be");
    bonusWaitLogged_ = true;
    return false;
}

namespace {
const engine::ComponentRegistration<GameControl> registration("GameControl");
const engine::StaticFieldRegistration statics{{"GameControl.count_game", &GameControl::count_game}};
// Regeneration runs exactly while stamina is below the limit, whoever changes it.
void followStamina(std::int32_t stamina)
{
    GameControl* control = GameControl::Instance();
    if (control == nullptr) return;
    if (stamina < GameConfig::LimitStamina) {
        control->StartCountDownAddStamina();
    } else {
        control->StopCountDownAddStamina();
    }
}

const bool instanceRegistered = [] {
    Player::onStamina() = followStamina;
    engine::StaticFields::add("GameControl._instance", GameControl::instanceEntry());
    engine::StaticFields::addInstance("GameControl", [] { return static_cast<engine::Component*>(GameControl::Instance()); });
    return true;
}();
} // namespace
