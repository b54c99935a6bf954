#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Draws the house ads over every scene: the banners at the top and bottom (the bottom one moved
// along the edge, or held back, so it never hides a catchable object or a button), and over the
// whole screen the interstitial or the rewarded video's clip and countdown, each with a close button.
// Its canvas is above every other, so a tap on an ad never reaches the game behind it.
class HouseAdOverlay : public engine::Component {
public:
    static constexpr const char* objectName = "HouseAds";
    static constexpr const char* resource = "prefabs/HouseAds";
    // How long one loop of the video's clip takes.
    static constexpr float clipLoopSeconds = 1.6f;

    engine::Ref<engine::GameObject> bannerTop;
    engine::Ref<engine::GameObject> bannerBottom;
    engine::Ref<engine::GameObject> interstitial;
    engine::Ref<engine::GameObject> video;
    engine::Ref<engine::Text> countdown;
    // Reeled up from the bottom of the clip to the cart, again and again.
    engine::Ref<engine::GameObject> clipCatch;
    engine::Ref<engine::GameObject> clipLine;

    // The countdown's text with this much of the video left, or after its reward.
    static std::string countdownText(double secondsLeft, bool rewarded);

    void CloseAdClick();
    void InterstitialClick();
    void BannerTopClick();
    void BannerBottomClick();

    void Update() override;
    // A video played to nobody earns nothing: its countdown holds while the game is away.
    void OnApplicationPause(bool paused) override;
    void declareFields(engine::Fields& fields) override;

private:
    bool placeBottomBanner();
    void playVideo(bool justOpened);

    double videoSeconds_ = 0.0;
    bool away_ = false;
    bool videoShown_ = false;
    bool fullShown_ = false;
};
