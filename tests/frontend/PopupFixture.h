#pragma once

#include "tests/round/RoundFixture.h"

#include "config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/PauseControl.h"
#include "frontend/PopupLoseControl.h"
#include "frontend/PopupWinControl.h"
#include "frontend/PopupsControl.h"

#include <sstream>
#include <string>

// The test level with the game's own popups and popup host, an audio manager and a camera.
class PopupFixture : public RoundFixture {
protected:
    static constexpr float popupSeconds = 0.3f;

    // Level 0 has no layout; set Player::LevelCurent afterwards to play "another" level.
    void loadPopupLevel()
    {
        Player::LevelCurent = 0;
        world->loadSceneNow("popup-level");
        item("bone", "money2", {4.2f, -2.2f});
        frames(1, dt);
    }

    PopupWinControl& win() { return *session().popupWinControl; }
    PopupLoseControl& lose() { return *session().popupLoseControl; }
    PauseControl& pause() { return *session().pauseControl; }
    static PopupsControl& host() { return *PopupsControl::Instance(); }

    // A descendant by a path of names ("obj/btRetry"), active or not.
    static engine::GameObject* child(engine::GameObject& root, const std::string& path)
    {
        engine::Transform* at = &root.transform();
        std::stringstream parts(path);
        std::string part;
        while (at != nullptr && std::getline(parts, part, '/')) at = at->find(part);
        return at ? &at->gameObject() : nullptr;
    }
    static std::string text(engine::GameObject& root, const std::string& path)
    {
        return child(root, path)->getComponent<engine::Text>()->text();
    }
    static bool shown(engine::GameObject& root, const std::string& path) { return child(root, path)->activeInHierarchy(); }

    // Presses a button the player can see, as a click would.
    static void press(engine::GameObject& root, const std::string& path)
    {
        engine::GameObject* button = child(root, path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->activeInHierarchy()) << path << " is hidden";
        EXPECT_TRUE(button->getComponent<engine::Button>()->press()) << path;
    }

    // Ends the level with this much money against the target of 900.
    void endLevel(std::int64_t money)
    {
        Player::Score = Player::ScoreNew = money;
        session().EndGame();
        step(popupSeconds);
    }

    static bool sharedMaskShown() { return host().Mask->activeSelf(); }
    // The scene a popup asked for: loading it runs at the end of the frame.
    std::string sceneAfterAFrame()
    {
        frames(1, dt);
        return world->sceneName();
    }
};
