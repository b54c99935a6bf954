#include "tests/ui/UiFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "legacy/LegacyButton.h"

namespace {

class LegacyButtonTest : public UiFixture {};

// A question drawn above a canvas shows its buttons through canvas faces: the hover swap must
// reach the face as well as the sprite hidden under it, and a button without one swaps as before.
TEST_F(LegacyButtonTest, TheHoverSwapShowsOnTheSpriteAndOnItsCanvasFace)
{
    struct Case {
        const char* what;
        bool face;
        bool faceHasImage;
    };
    for (const Case c : {Case{"a canvas face", true, true}, Case{"a face that draws nothing", true, false},
                         Case{"no face", false, false}}) {
        SCOPED_TRACE(c.what);
        engine::GameObject* root = canvas(std::string("Canvas ") + c.what, 20);
        engine::GameObject* face = element("face", root, {0.0f, 0.0f}, {80.0f, 80.0f});
        if (c.faceHasImage) face->addComponent<engine::Image>()->sprite = "sprites/legacy/btn_yes";
        engine::GameObject* yes = world->createObject("yes");
        auto* sprite = yes->addComponent<engine::SpriteRenderer>();
        sprite->sprite = "sprites/legacy/btn_yes";
        auto* button = yes->addComponent<LegacyButton>();
        button->Normal = "sprites/legacy/btn_yes";
        button->Hover = "sprites/legacy/btn_yes_hover";
        if (c.face) button->face = face;
        auto faceSprite = [&] { return c.faceHasImage ? face->getComponent<engine::Image>()->sprite : std::string("none"); };

        button->OnMouseEnter();
        EXPECT_EQ(sprite->sprite, "sprites/legacy/btn_yes_hover");
        EXPECT_EQ(faceSprite(), c.faceHasImage ? "sprites/legacy/btn_yes_hover" : "none");
        button->OnMouseExit();
        EXPECT_EQ(sprite->sprite, "sprites/legacy/btn_yes");
        EXPECT_EQ(faceSprite(), c.faceHasImage ? "sprites/legacy/btn_yes" : "none");
        // A button with no hover picture keeps what it shows.
        button->Hover.clear();
        button->OnMouseEnter();
        EXPECT_EQ(sprite->sprite, "sprites/legacy/btn_yes");
        EXPECT_EQ(faceSprite(), c.faceHasImage ? "sprites/legacy/btn_yes" : "none");
    }
}

} // namespace
