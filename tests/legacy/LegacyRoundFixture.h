#pragma once

#include "tests/frontend/FlowFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/DrawQueue.h"
#include "engine/ui/GUI.h"
#include "inhabitants/InstanceItem.h"
#include "legacy/TimeScript.h"
#include "profile/Player.h"

#include <optional>
#include <string>

// The legacy level scene, reached as from the legacy shop, on a level with a money target.
class LegacyRoundFixture : public FlowFixture {
protected:
    // Loads the level and lets its one-second input delay run out.
    void startRound(int level, std::int64_t money, std::int64_t target)
    {
        Player::LevelCurent = level;
        Player::Score = Player::ScoreNew = money;
        Player::scoreTargetEndless = target;
        TimeScript::legacyFrontEnd = true;
        // The creatures' first-time tips would pause the round.
        for (const char* tip : {"tipQuyAnTrom", "tipQuyNamCham", "tipPhuThuy", "tipTraiTim", "tipThienThan"})
            engine::PlayerPrefs::SetInt(tip, 1);
        load(TimeScript::sceneName);
        seconds(1.0);
    }

    TimeScript& timer() { return *TimeScript::Instance; }

    // Runs the clock down to its last second; the next second ends the round.
    void toLastSecond()
    {
        timer().setTime(1);
        timer().t = 0;
    }
    void endRound()
    {
        toLastSecond();
        seconds(1.05);
    }

    // The texts the display draws in the next frame.
    std::vector<std::string> drawnTexts()
    {
        engine::DrawQueue::clear();
        frames(1);
        std::vector<std::string> texts;
        for (const engine::TextDraw& t : engine::DrawQueue::texts()) texts.push_back(t.text);
        return texts;
    }
    // The time label drawn in the next frame, if it is drawn.
    std::optional<std::string> timeLabel()
    {
        for (const std::string& text : drawnTexts()) {
            if (text.rfind("00 : ", 0) == 0 || text.rfind("01 : ", 0) == 0) return text;
        }
        return std::nullopt;
    }

    // Presses an immediate-mode button of the display; it acts in the frame after next.
    void press(const std::string& style)
    {
        frames(1);
        ASSERT_EQ(engine::GUI::pressNamed(style, 0), "") << style;
        frames(2);
    }

    int count(const std::string& name) const
    {
        int n = 0;
        for (engine::GameObject* o : world->activeObjects()) n += o->name() == name ? 1 : 0;
        return n;
    }
    static int stored(const std::string& key) { return engine::PlayerPrefs::GetInt(key); }
};
