/*
 * Each frame asks AdService which ad fills the screen and which banners are visible, and switches
 * the overlay's objects on or off to match. A full-screen ad hides both banners. Between frames it
 * keeps only the previous answer, which shows when an ad has just opened, the video's clock and
 * whether the game is away. Clicks ask the service again, so they act on what is on show at that
 * moment.
 */
#include "services/HouseAdOverlay.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Text.h"
#include "services/AdBanner.h"
#include "services/AdInterstitial.h"
#include "services/AdRewardedVideo.h"
#include "services/AdService.h"
#include "services/BannerPlacement.h"
#include "services/GameSettings.h"

#include <algorithm>
#include <cmath>

namespace {
// The clip's catch travels between these heights, in canvas units, on a line from the bottom of
// the clip's cart; the clip's pictures all stay inside its frame.
constexpr float catchBottomY = -95.0f;
constexpr float catchTopY = 33.0f;
constexpr float lineTopY = 80.0f;

// When several banners share an edge the last in the list wins; null when there is none. Update
// and the click handlers pick the same way.
std::shared_ptr<AdBanner> lastAt(const std::vector<std::shared_ptr<AdBanner>>& banners, AdBanner::Position position)
{
    std::shared_ptr<AdBanner> found;
    for (const auto& banner : banners) {
        if (banner->position() == position) found = banner;
    }
    return found;
}

void setShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    // An unset reference is skipped, and setActive is called only on a real change, though Update
    // asks every frame.
    if (object && object->activeSelf() != shown) object->setActive(shown);
}
} // namespace

void HouseAdOverlay::declareFields(engine::Fields& fields)
{
    fields("bannerTop", bannerTop)("bannerBottom", bannerBottom)("interstitial", interstitial)("video", video)(
        "countdown", countdown)("clipCatch", clipCatch)("clipLine", clipLine);
}

std::string HouseAdOverlay::countdownText(double secondsLeft, bool rewarded)
{
    if (rewarded) return "Reward earned!";
    // Rounds up, so 4.2 seconds left reads "Reward in 5" and 0 appears only once the time is up. A
    // negative rest counts as 0.
    const int whole = static_cast<int>(std::ceil(std::max(0.0, secondsLeft)));
    return "Reward in " + std::to_string(whole);
}

void HouseAdOverlay::Update()
{
    const std::shared_ptr<HouseAd> full = AdService::fullScreen();
    // fullShown_ still holds the previous frame's answer here, so the focus is dropped once as an
    // ad opens, not in every frame. It must be updated after this test.
    if (full && !fullShown_) {
        if (engine::Focus* focus = engine::Focus::of(gameObject().world())) focus->drop();
    }
    fullShown_ = full != nullptr;
    const std::vector<std::shared_ptr<AdBanner>> banners = AdService::visibleBanners();
    setShown(bannerTop, !full && lastAt(banners, AdBanner::Position::Top) != nullptr);
    // placeBottomBanner stands last in the condition, so a place is searched for only when a
    // bottom banner would be shown.
    setShown(bannerBottom, !full && lastAt(banners, AdBanner::Position::Bottom) != nullptr && placeBottomBanner());
    setShown(interstitial, full && full->kind() == AdKind::Interstitial);
    const bool videoNow = full && full->kind() == AdKind::RewardedVideo;
    setShown(video, videoNow);
    // True in the first frame of a video, which restarts its clock; videoShown_ must therefore
    // change after this call.
    if (videoNow) playVideo(!videoShown_);
    videoShown_ = videoNow;
}

// The bottom banner stands where it hides no catchable object and no button; where the level
// leaves no such place it stays out of sight.
bool HouseAdOverlay::placeBottomBanner()
{
    if (!bannerBottom) return false;
    const std::optional<glm::vec2> spot = BannerPlacement::bottomSpot(gameObject().world(), *bannerBottom);
    if (!spot) return false;
    const glm::vec3 at = bannerBottom->transform().localPosition();
    // Moves the banner only when its place changed, and keeps its depth.
    if (at.x != spot->x || at.y != spot->y) bannerBottom->transform().setLocalPosition({spot->x, spot->y, at.z});
    return true;
}

void HouseAdOverlay::OnApplicationPause(bool paused) { away_ = paused; }

// The countdown runs on the frames' real time, so a paused level doesn't hold it; the game
// going to the background does.
void HouseAdOverlay::playVideo(bool justOpened)
{
    const double step = away_ ? 0.0 : engine::Time::unscaledDeltaTime();
    // The opening frame counts as 0, so the time of the frame before the video isn't charged to
    // it.
    videoSeconds_ = justOpened ? 0.0 : videoSeconds_ + step;
    const std::shared_ptr<AdRewardedVideo> shared = AdRewardedVideo::Instance();
    const double left = GameSettings::rewardedVideoSeconds - videoSeconds_;
    // Driven runs leave the reward to the runner.
    if (left <= 0.0 && AdService::timed()) shared->earnReward();
    // rewardEarned is asked after earnReward, so a reward given in this frame can already change
    // the text.
    if (countdown) countdown->setText(countdownText(left, shared->rewardEarned()));

    // Runs from 0 to just under 1, then starts over. At 2.0 seconds the clip is 0.4 into its
    // second loop, so the phase is 0.25 and y is -95 + 128 * 0.25 = -63.
    const float phase = static_cast<float>(std::fmod(videoSeconds_, static_cast<double>(clipLoopSeconds))) / clipLoopSeconds;
    const float y = catchBottomY + (catchTopY - catchBottomY) * phase;
    if (clipCatch) {
        glm::vec3 p = clipCatch->transform().localPosition();
        clipCatch->transform().setLocalPosition(glm::vec3(p.x, y, p.z));
    }
    if (clipLine) {
        // From the cart down to the catch.
        glm::vec3 p = clipLine->transform().localPosition();
        const float length = lineTopY - y;
        // The line is placed by its middle and stretched by its length. With y at -63 the length
        // is 143, the middle 8.5 and the scale 1.43, so a centred picture 100 units tall reaches
        // from the catch to lineTopY.
        clipLine->transform().setLocalPosition(glm::vec3(p.x, y + length * 0.5f, p.z));
        clipLine->transform().setLocalScale(glm::vec3(1.0f, length / 100.0f, 1.0f));
    }
}

void HouseAdOverlay::CloseAdClick()
{
    if (std::shared_ptr<HouseAd> full = AdService::fullScreen()) full->close();
}

void HouseAdOverlay::InterstitialClick()
{
    std::shared_ptr<HouseAd> full = AdService::fullScreen();
    // The cast itself checks nothing, so the kind has to be tested first.
    if (full && full->kind() == AdKind::Interstitial) std::static_pointer_cast<AdInterstitial>(full)->click();
}

void HouseAdOverlay::BannerTopClick()
{
    if (auto banner = lastAt(AdService::visibleBanners(), AdBanner::Position::Top)) banner->click();
}

void HouseAdOverlay::BannerBottomClick()
{
    if (auto banner = lastAt(AdService::visibleBanners(), AdBanner::Position::Bottom)) banner->click();
}

namespace {
// The handlers are registered under text names, so renaming a method doesn't rename what others
// look up.
const engine::ComponentRegistration<HouseAdOverlay> registration(
    "HouseAdOverlay", {{"CloseAdClick", &HouseAdOverlay::CloseAdClick},
                       {"InterstitialClick", &HouseAdOverlay::InterstitialClick},
                       {"BannerTopClick", &HouseAdOverlay::BannerTopClick},
                       {"BannerBottomClick", &HouseAdOverlay::BannerBottomClick}});
} // namespace
