#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

// The message popup: a title and a text with an OK button, or with Yes and No. The action
// given runs when OK or Yes is pressed, before the popup shrinks, so it may open another.
class PopupContenControl : public engine::Component {
public:
    std::function<void()> call_back_bt_yes;
    std::function<void()> call_back_bt_ok;
    engine::Ref<engine::Text> txtConten;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::GameObject> btOk;
    engine::Ref<engine::GameObject> btNo;
    engine::Ref<engine::GameObject> btYes;
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Image> mask;

    void SetConten(const std::string& conten, const std::string& title);
    void ShowPopupOk(const std::string& conten, const std::string& title, std::function<void()> action);
    void ShowPopupYesNo(const std::string& conten, const std::string& title, std::function<void()> action);

    void btOkClick();
    void btYesClick();
    void btNoClick();

    void effectZoomOut(float _time);
    void effectZoomIn(float _time);

    void declareFields(engine::Fields& fields) override;

private:
    void open(bool yesNo);
    void close(const std::function<void()>& action);
};
