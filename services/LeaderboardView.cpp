/*
 * Draws a leaderboard from a copy of its scores, which open takes from LeaderboardStore. The copy
 * doesn't follow later reports until open is called again. open reuses the view already in the
 * world or makes one from the prefab, OnGUI draws it and watches the close button, and CloseClick
 * destroys the whole object.
 */
#include "services/LeaderboardView.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/GUI.h"
#include "frame/VirtualScreen.h"
#include "services/LeaderboardStore.h"

using engine::GUI;
using engine::GUIRect;

namespace {
constexpr const char* kResource = "prefabs/LeaderboardView";
constexpr const char* kObjectName = "LeaderboardView";
constexpr GUIRect kPanel{190, 40, 420, 400};
constexpr GUIRect kTitle{190, 58, 420, 40};
constexpr GUIRect kClose{568, 30, 52, 52};
// Ten rows end at 108 + 10 * 30 = 408, above the panel's bottom at 40 + 400 = 440. Keeping more
// scores or raising the row height needs this sum again.
constexpr float kFirstRowY = 108;
constexpr float kRowHeight = 30;
constexpr float kRankX = 250;
constexpr float kScoreX = 330;

// Gives a line such as "leaderboard view HookstoneBoard0001: 5200, 3100".
std::string describe(const std::string& id, const std::vector<std::int64_t>& scores)
{
    std::string text = "leaderboard view " + id + ": ";
    if (scores.empty()) return text + "no scores";
    for (std::size_t i = 0; i < scores.size(); ++i) text += (i == 0 ? "" : ", ") + std::to_string(scores[i]);
    return text;
}
} // namespace

void LeaderboardView::open(const std::string& leaderboardId)
{
    if (!engine::World::exists()) return;
    engine::World& world = engine::World::current();
    LeaderboardView* view = world.findObjectOfType<LeaderboardView>();
    if (view == nullptr) {
        engine::GameObject* made = world.instantiate(kResource, glm::vec3(0.0f));
        if (made == nullptr) return;
        made->setName(kObjectName);
        view = made->getComponent<LeaderboardView>();
        if (view == nullptr) {
            engine::Log::line(std::string(kResource).append(" has no LeaderboardView"));
            // Without its component the new object could neither draw nor close itself, so it is
            // removed again.
            world.destroy(made);
            return;
        }
    }
    view->leaderboardId = leaderboardId;
    view->scores = LeaderboardStore::scores(leaderboardId);
    engine::Log::line(describe(leaderboardId, view->scores));
}

void LeaderboardView::OnGUI()
{
    VirtualScreen::use();
    GUI::Label(kPanel, engine::GUIContent(), panelStyle);
    GUI::Label(kTitle, "Leaderboard", titleStyle);
    if (scores.empty()) {
        GUI::Label({kPanel.x, kFirstRowY, kPanel.width, kRowHeight}, "No scores yet", rowStyle);
    }
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const float y = kFirstRowY + kRowHeight * static_cast<float>(i);
        GUI::Label({kRankX, y, kScoreX - kRankX, kRowHeight}, std::to_string(i + 1) + ".", rowStyle);
        // Reaches from the score column to 40 short of the panel's right edge: 190 + 420 - 330 -
        // 40 = 240 wide.
        GUI::Label({kScoreX, y, kPanel.x + kPanel.width - kScoreX - 40, kRowHeight}, "$ " + grouped(scores[i]), rowStyle);
    }
    // Stays last, because CloseClick has this object destroyed and nothing after it may use the
    // members.
    if (GUI::Button(kClose, engine::GUIContent(), closeStyle)) CloseClick();
}

void LeaderboardView::CloseClick()
{
    AudioManager::PlayClick();
    engine::Log::line("leaderboard view closed");
    gameObject().world().destroy(&gameObject());
}

void LeaderboardView::declareFields(engine::Fields& fields)
{
    fields("leaderboardId", leaderboardId)("scores", scores)("panelStyle", panelStyle)("titleStyle", titleStyle)(
        "rowStyle", rowStyle)("closeStyle", closeStyle);
}

std::string LeaderboardView::grouped(std::int64_t score)
{
    std::string digits = std::to_string(score);
    // A minus sign isn't counted as a digit, so -123 doesn't become "-,123".
    const std::size_t first = digits[0] == '-' ? 1 : 0;
    // Works from the right, so a comma put in never shifts the places still to come. 1234567 first
    // becomes 1234,567 with i at 7, then 1,234,567 with i at 4, and i at 1 ends the loop.
    for (std::size_t i = digits.size(); i > first + 3; i -= 3) digits.insert(i - 3, 1, ',');
    return digits;
}

namespace {
const engine::ComponentRegistration<LeaderboardView> registration("LeaderboardView",
                                                                  {{"CloseClick", &LeaderboardView::CloseClick}});
} // namespace
