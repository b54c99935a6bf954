/*
 * Gives the legacy menu tests their two ways of pressing a button and their helpers for reading
 * the result. pressGui goes through the immediate-mode GUI, while press calls the pointer handlers
 * of a sprite button's components directly. It therefore ignores whatever lies over the button,
 * and a test about covering has to send real input instead.
 */
#pragma once

#include "tests/frontend/FlowFixture.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/GUI.h"

#include <string>

// The legacy menu's scenes and popups with a fresh store, pressed the way the pointer does.
class LegacyMenuFixture : public FlowFixture {
protected:
    // An immediate-mode button of the menu, by its style's name.
    void pressGui(const std::string& style)
    {
        // The frame before the press draws the buttons for the current state, and the one after it
        // lets the menu act. A failed assertion leaves just this helper, and the calling test runs
        // on.
        frames(1);
        ASSERT_EQ(engine::GUI::pressNamed(style, 0), "") << style;
        frames(1);
    }

    // The pointer goes down and up over the active sprite button of that name.
    void press(const std::string& name, engine::GameObject* within = nullptr)
    {
        engine::GameObject* button = within != nullptr ? child(*within, name) : world->find(name);
        ASSERT_NE(button, nullptr) << "no button '" << name << "'";
        ASSERT_NE(button->getComponent<engine::Collider2D>(), nullptr) << name << " has no collider";
        // All components get the down message before the first gets the up message. The index loop
        // reads the size anew on each turn, as a handler may add components, and stops when a
        // handler has destroyed the button.
        for (auto message : {&engine::Component::OnMouseDown, &engine::Component::OnMouseUpAsButton}) {
            for (std::size_t i = 0; i < button->components().size(); ++i) {
                if (button->destroyed()) return;
                engine::Component* c = button->components()[i].get();
                if (c->isActiveAndEnabled()) (c->*message)();
            }
        }
    }

    // Follows a path one name at a time: "rate/label" finds "rate" and then "label" below it. A
    // name that isn't found gives null. For the last name slash is npos, and substr cuts the
    // oversized length to the end of the path.
    static engine::GameObject* child(engine::GameObject& parent, const std::string& path)
    {
        engine::Transform* t = &parent.transform();
        std::size_t from = 0;
        while (t != nullptr && from <= path.size()) {
            const std::size_t slash = path.find('/', from);
            t = t->find(path.substr(from, slash - from));
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return t != nullptr ? &t->gameObject() : nullptr;
    }

    // An object without a renderer gives an empty name, which matches no picture.
    static std::string spriteOf(const engine::GameObject& object)
    {
        const auto* renderer = object.getComponent<engine::SpriteRenderer>();
        return renderer != nullptr ? renderer->sprite : std::string();
    }

    int count(const std::string& name) const
    {
        int n = 0;
        // The name must match in full, so instances are counted with their "(Clone)" suffix.
        for (engine::GameObject* o : world->activeObjects()) n += o->name() == name ? 1 : 0;
        return n;
    }

    // Reads the integer "Diamond"; a float stored under the same name is a separate value.
    static int legacyGems() { return engine::PlayerPrefs::GetInt("Diamond"); }
};
