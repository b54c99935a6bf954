#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "frontend/PopupsControl.h"
#include "tests/frontend/FlowFixture.h"

#include <sstream>
#include <string>

// The main menu scene with the popup host it brings, and presses made the way a click makes
// them: only on a button that is the topmost element under its own centre.
class MenuPopupFixture : public FlowFixture {
protected:
    static constexpr double popupSeconds = 0.3;

    static PopupsControl& host() { return *PopupsControl::Instance(); }

    // A descendant by a path of names ("obj/btClose"), active or not.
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
        engine::GameObject* label = child(root, path);
        return label != nullptr ? label->getComponent<engine::Text>()->text() : "<no " + path + ">";
    }

    void click(engine::GameObject& button)
    {
        ASSERT_TRUE(button.activeInHierarchy()) << button.name() << " is hidden";
        const auto box = button.getComponent<engine::UIRect>()->canvasBox();
        ASSERT_TRUE(box.has_value());
        engine::GameObject* hit = engine::Canvas::raycast(*world, box->center);
        ASSERT_EQ(hit, &button) << button.name() << " is covered by " << (hit ? hit->name() : "nothing");
        EXPECT_TRUE(button.getComponent<engine::Button>()->press()) << button.name();
    }
    void click(engine::GameObject& root, const std::string& path)
    {
        engine::GameObject* button = child(root, path);
        ASSERT_NE(button, nullptr) << path;
        click(*button);
    }
    void clickMenu(const std::string& name)
    {
        engine::GameObject* button = world->find(name);
        ASSERT_NE(button, nullptr) << name;
        click(*button);
    }
};
