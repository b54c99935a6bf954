/*
 * Takes the game from screen to screen: play() steps the runner a frame at a time, and frame()
 * picks the move from the scene's name. Entering a scene restarts the stuck clock and the press
 * timer; entering the level also starts a new Attempt and AutoPlayer. inLevel() hands frames to
 * that AutoPlayer until the end popup is up, then endOfLevel() reports the result and presses on,
 * continues or stops. Winning the last level only sets finished_, and the run ends once the main
 * menu is back.
 */
#include "app/autoplay/AutoplayRun.h"

#include "app/autoplay/CatchValue.h"
#include "app/runner/HeadlessRunner.h"
#include "config/GameConfig.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {
// A player looks at a new screen for a moment before pressing anything.
constexpr double kLookSeconds = 0.5;
constexpr double kPopupLookSeconds = 1.0;
// A screen that lasts longer than this has stuck the bot (a level with both continues is shorter).
constexpr double kStuckSeconds = 400;
constexpr int kRetryGems = 3;
constexpr int kContinueSeconds = 15;
// What the last seconds of a level bring compared with its average.
constexpr double kLateRate = 0.5;
} // namespace

AutoplayRun::AutoplayRun(HeadlessRunner& runner, std::ostream& out, std::ostream& err, std::uint64_t seed)
    : runner_(runner), out_(out), err_(err), seed_(seed), hands_(runner)
{
}

// Stored 0 and 1 both give 1, while stored 7 gives 8.
int AutoplayRun::nextLevel(int storedLevel) { return storedLevel <= 1 ? 1 : storedLevel + 1; }

int AutoplayRun::play(int first, int last)
{
    last_ = last;
    const int next = nextLevel(Player::GetLevelCurent());
    // The screens start whatever level the profile is up to, so `first` can only confirm it. The
    // check comes before the first step, which leaves the game untouched on a mismatch.
    if (next != first) {
        err_ << "autoplay: the profile is ready for level " << next << ", so --levels must start at " << next
             << ", not at " << first << std::endl;
        return 2;
    }
    for (;;) {
        runner_.step(1);
        const Step s = frame();
        if (s == Step::done) return 0;
        if (s == Step::stop) return 1;
    }
}

AutoplayRun::Step AutoplayRun::frame()
{
    const std::string scene = runner_.world().sceneName();
    if (scene != scene_) enterScene(scene);
    const double now = engine::Time::time();
    // Counts from entering the scene, so a level's time includes its popups and continues.
    if (now - sceneSince_ > kStuckSeconds) {
        err_ << "autoplay: stuck on the screen " << scene << " for " << kStuckSeconds << " s; stopping" << std::endl;
        return Step::stop;
    }
    if (scene == "PlashScreen") {
        pressAfterLook("TabToPlayClick");
    } else if (scene == "NewMainMenu") {
        // Tested before the stamina, so a finished run doesn't wait for a point it won't use.
        if (finished_) return Step::done;
        if (Player::Stamina() <= 0) {
            waitForStamina();
        } else {
            pressAfterLook("PlayGameClick");
        }
    } else if (scene == "Chap" || scene == "openGame") {
        pressAfterLook("Skip");
    } else if (scene == "NewGamePlay") {
        // The Target screen gets no press at all; the bot waits for it to pass, and the stuck
        // check above bounds that wait.
        return inLevel();
    } else if (scene != "Target") {
        err_ << "autoplay: the game went to the screen " << scene << ", which the bot doesn't play; stopping" << std::endl;
        return Step::stop;
    }
    return Step::goOn;
}

void AutoplayRun::enterScene(const std::string& scene)
{
    scene_ = scene;
    sceneSince_ = engine::Time::time();
    nextPress_ = sceneSince_ + kLookSeconds;
    player_.reset();
    if (scene != "NewGamePlay") return;
    const int level = Player::LevelCurent;
    // Must be read before attempt_ is cleared. Entering level 5 right after an attempt at level 5
    // counts on from it; coming from level 4 starts at 1.
    const int number = level == attempt_.level ? attempt_.number + 1 : 1;
    attempt_ = Attempt{};
    attempt_.level = level;
    attempt_.number = number;
    attempt_.moneyAtStart = Player::Score;
    // Each attempt gets its own seed, yet the same run seed repeats the same play: seed 1, level
    // 2, attempt 1 gives 1000003 + 262 + 1 = 1000266.
    const std::uint64_t seed = seed_ * 1000003u + static_cast<std::uint64_t>(level) * 131u + static_cast<std::uint64_t>(number);
    player_ = std::make_unique<AutoPlayer>(hands_, runner_.world(), static_cast<float>(runner_.dt()), seed);
}

void AutoplayRun::pressAfterLook(const std::string& button)
{
    const double now = engine::Time::time();
    if (now < nextPress_) return;
    // Set whether or not the press did anything, so a screen that stays gets another press half a
    // second later.
    nextPress_ = now + kLookSeconds;
    hands_.press(button);
}

// Menu frames are cheap: the clock the stamina counts runs on them alone.
void AutoplayRun::waitForStamina()
{
    const double since = engine::Time::time();
    while (Player::Stamina() <= 0 && runner_.world().sceneName() == "NewMainMenu" &&
           engine::Time::time() - since < kStuckSeconds) {
        runner_.step(1);
    }
    // The wait mustn't count toward the stuck check, so the scene's clock starts over, and the
    // play button gets its look time again.
    sceneSince_ = engine::Time::time();
    nextPress_ = sceneSince_ + kLookSeconds;
}

AutoplayRun::Step AutoplayRun::inLevel()
{
    const bool ended = GamePlayControl::paused && hands_.sees("btNextLevel");
    if (!ended) {
        // After a continue the popup is gone and play goes on; clearing this gives the next popup
        // its own look time.
        attempt_.over = false;
        // Only unpaused frames count, since worthContinuing() divides the money by these seconds.
        if (!GamePlayControl::paused) attempt_.seconds += runner_.dt();
        if (player_) player_->update();
        return Step::goOn;
    }
    const double now = engine::Time::time();
    if (!attempt_.over) {
        attempt_.over = true;
        nextPress_ = now + kPopupLookSeconds;
    }
    if (now < nextPress_) return Step::goOn;
    nextPress_ = now + kLookSeconds;
    // A win is recognised by the give-up button being absent from the popup.
    return endOfLevel(!hands_.sees("btGiveUp"));
}

AutoplayRun::Step AutoplayRun::endOfLevel(bool won)
{
    if (won) {
        // The popup can outlast the press and bring this method back, so the flag keeps it to one
        // line per attempt.
        if (!attempt_.reported) report(true);
        if (attempt_.level >= last_) finished_ = true;
        hands_.press("btNextLevel");
        return Step::goOn;
    }
    // If the press fails, this falls through and is handled as a loss. A successful one raises the
    // price of the next continue.
    if (worthContinuing() && hands_.press("btSaveMeGem")) {
        ++attempt_.continues;
        return Step::goOn;
    }
    if (!attempt_.reported) report(false);
    if (attempt_.number >= mostLosses) {
        err_ << "autoplay: level " << attempt_.level << " lost " << attempt_.number << " times in a row; stopping"
             << std::endl;
        return Step::stop;
    }
    // The lose popup's menu button plays the same level again; for level 1 that takes the replay.
    if (attempt_.level > 1) {
        hands_.press("btNextLevel");
    } else {
        hands_.press(Player::Diamond >= kRetryGems ? "btRetry" : "btGiveUp");
    }
    return Step::goOn;
}

bool AutoplayRun::worthContinuing() const
{
    // Costs 5 gems, then 10, then 15 within the same attempt.
    const int price = attempt_.continues * 5 + 5;
    if (!hands_.sees("btSaveMeGem") || Player::Diamond < price) return false;
    const double shortfall = static_cast<double>(Player::scoreTargetEndless - Player::Score);
    const double earned = static_cast<double>(Player::Score - attempt_.moneyAtStart);
    const double perSecond = attempt_.seconds > 0 ? earned / attempt_.seconds : 0;
    // Both must hold: enough money left in the ground, and a pace that can fetch it. With 600
    // earned in 60 s, 15 more seconds at half that rate bring 75, so a shortfall of 70 is worth it
    // and one of 80 isn't.
    return shortfall <= static_cast<double>(CatchValue::leftInGround(runner_.world())) &&
           perSecond * kContinueSeconds * kLateRate >= shortfall;
}

void AutoplayRun::report(bool won)
{
    attempt_.reported = true;
    nlohmann::ordered_json line;
    line["level"] = attempt_.level;
    line["attempt"] = attempt_.number;
    line["target"] = Player::scoreTargetEndless;
    line["money"] = Player::Score;
    line["won"] = won;
    // Rounded to a tenth: 61.27 becomes 61.3.
    line["seconds"] = std::round(attempt_.seconds * 10) / 10;
    line["left"] = CatchValue::leftInGround(runner_.world());
    line["continues"] = attempt_.continues;
    // ordered_json keeps the keys in the order set above, and endl flushes, so a reader gets each
    // line as soon as its level ends.
    out_ << line.dump() << std::endl;
}
