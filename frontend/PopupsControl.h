#pragma once

#include "engine/core/Ref.h"
#include "frame/SingletonClass.h"

#include <string>

namespace engine {
class Canvas;
}
class PopupContenControl;
class PopupToastControl;
class ShopIapControl;
class SettingControl;
class HandBookControl;
class AchievementControl;

// The host of the popups every scene reaches: the message popup, the toast, the settings,
// handbook and achievements popups, with a shared cover that keeps the screen behind from
// taking the pointer. It survives scene changes; a copy brought in by another scene removes itself.
class PopupsControl : public SingletonClass<PopupsControl> {
public:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GameObject> Mask;
    engine::Ref<engine::GameObject> maskVideoAds;
    engine::Ref<PopupContenControl> _PopupContenControl;
    engine::Ref<PopupToastControl> _PopupToastControl;
    engine::Ref<ShopIapControl> _ShopIapControl;
    engine::Ref<SettingControl> _SettingControl;
    engine::Ref<HandBookControl> _handBookControl;
    engine::Ref<AchievementControl> _achievementControl;

    // The camera belongs to the scene and the host outlives it, so each scene hands over its own.
    void GetCameraCanvas();
    void ShowMaskVideoAds();
    void HideMaskVideoAds();

    // Shows or hides the shared cover, when there is a host with one.
    static void SetSharedMask(bool shown);
    // Shows the toast for a while, when there is a host with one; the log always gets the text.
    static void Toast(const std::string& conten);
    // Whether a toast is on screen: immediate-mode buttons, drawn over every canvas, keep off it.
    static bool ToastShown();

    void Awake() override;
    // Tells the player once when progress can't be saved, and once when it was found damaged.
    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
