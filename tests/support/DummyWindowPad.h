#pragma once

#include "engine/backend/EventMapper.h"
#include "engine/backend/SDLWindow.h"
#include "engine/render/Screen.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

// A game controller for tests: SDL's own controller events, as a pad sends them, through the
// window's event mapper, on an 800 x 480 window of SDL's display-less video driver.
class DummyWindowPad {
public:
    explicit DummyWindowPad(engine::WindowActions actions = {[](bool) {}, [] {}, [] {}})
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window_ = engine::SDLWindow::open("test", glm::ivec2(800, 480), problem_);
        if (!window_) return;
        events_ = std::make_unique<engine::EventMapper>(*window_, std::move(actions));
        engine::Screen::setSize(800, 480);
    }
    ~DummyWindowPad()
    {
        events_.reset();
        window_.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    DummyWindowPad(const DummyWindowPad&) = delete;
    DummyWindowPad& operator=(const DummyWindowPad&) = delete;

    // False, with the reason in problem(), when SDL could not open the window.
    bool ok() const { return events_ != nullptr; }
    const std::string& problem() const { return problem_; }
    engine::EventMapper& events() { return *events_; }

    // The button goes down and comes up, `frame` running after each.
    void press(Uint8 button, const std::function<void()>& frame)
    {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.button = button;
            events_->handle(e);
            frame();
        }
    }

private:
    std::string problem_;
    std::unique_ptr<engine::SDLWindow> window_;
    std::unique_ptr<engine::EventMapper> events_;
};
