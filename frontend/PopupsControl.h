#pragma once

#include "engine/core/Ref.h"
#include "frame/SingletonClass.h"

#include <string>

namespace engine {
class Canvas;
}
class PopupContenControl;
class PopupToastControl;
class SettingControl;

// The host of the popups every scene reaches: the message popup, the toast and the settings
// popup, with a shared cover that keeps the screen behind from taking the pointer. It
// survives scene changes; a copy brought in by another scene removes itself.
class PopupsControl : public SingletonClass<PopupsControl> {
public:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GameObject> Mask;
    engine::Ref<engine::GameObject> maskVideoAds;
    engine::Ref<PopupContenControl> _PopupContenControl;
    engine::Ref<PopupToastControl> _PopupToastControl;
    engine::Ref<SettingControl> _SettingControl;

    // The camera belongs to the scene and the host outlives it, so each scene hands over its own.
    void GetCameraCanvas();
    void ShowMaskVideoAds();
    void HideMaskVideoAds();

    // Shows or hides the shared cover, when there is a host with one.
    static void SetSharedMask(bool shown);
    // Shows the toast for a while, when there is a host with one; the log always gets the text.
    static void Toast(const std::string& conten);
    // Where every screen asks for a rewarded video. There is no advertising service yet, so
    // the video is never loaded: the ask is logged and the player is told by a toast.
    static void ShowRewardedVideo();

    void Awake() override;
    void declareFields(engine::Fields& fields) override;
};
