/*
 * Drives a world frame by frame from parsed script lines. A run first checks the whole script
 * against a static command table, then calls each command's function in order. Some commands act
 * at once, such as a click on a retained button; others, such as tap, only queue events, which
 * step fires in a coming frame before the world advances, so they need a later line that steps.
 * The table is shared by all runners and filled by addBuiltins and, through addCommand, by other
 * layers. The frame counter and the event queue belong to one runner and carry over from one run
 * to the next.
 */
#include "app/runner/HeadlessRunner.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/backend/VirtualPointer.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UIRect.h"
#include "services/GameSettings.h"
#include "services/HouseAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>

using engine::Input;

std::map<std::string, HeadlessRunner::Command>& HeadlessRunner::commands()
{
    // Local to the function so that it exists on first use: the ads command registers itself
    // during static initialisation, when a table at file level might not be built yet.
    static std::map<std::string, Command> table;
    return table;
}

// A repeated name replaces the earlier entry, so a built-in wins over a command of the same name
// that was registered before it.
void HeadlessRunner::addCommand(const std::string& name, Command command) { commands()[name] = std::move(command); }

HeadlessRunner::HeadlessRunner(engine::World& world, double dt, std::ostream& out) : world_(world), dt_(dt), out_(out)
{
    addBuiltins();
}

void HeadlessRunner::schedule(long framesAhead, std::function<void()> event)
{
    // Called between steps, framesAhead must be at least 1: step raises frame_ before it looks for
    // events, so an event for the current frame would never be found. Events for the same frame
    // fire in the order they were scheduled.
    events_.emplace(frame_ + framesAhead, std::move(event));
}

void HeadlessRunner::step(long frames)
{
    for (long i = 0; i < frames; ++i) {
        ++frame_;
        auto [first, last] = events_.equal_range(frame_);
        // Events go before the world's step so that the frame sees their input, and
        // Input::endFrame closes the frame after it. A handler may schedule later frames while
        // this loop runs, since inserting into a multimap leaves its iterators valid.
        for (auto it = first; it != last; ++it) it->second();
        events_.erase(first, last);
        world_.step(dt_);
        Input::endFrame();
    }
}

void HeadlessRunner::run(const std::vector<ScriptCommand>& script)
{
    // The whole script is checked first, so a misspelt command on the last line throws before the
    // first line has touched the game.
    check(script, dt_);
    for (const ScriptCommand& c : script) commands().at(c.name).run(*this, c);
}

void HeadlessRunner::check(const std::vector<ScriptCommand>& script, double dt)
{
    // Checking is static and may happen before any runner is constructed, so the built-ins are
    // made sure of here too.
    addBuiltins();
    auto& table = commands();
    for (const ScriptCommand& c : script) {
        auto it = table.find(c.name);
        if (it == table.end()) throw ScriptError(c.line, "unknown command '" + c.name + "'");
        // Must come before the command's own check, which indexes the arguments without testing
        // how many there are.
        expectArgs(c, it->second.minArgs, it->second.maxArgs, it->second.usage);
        if (it->second.check) it->second.check(c);
        const long long frames = framesOf(c, dt);
        // At a step of 0.02, "run 200000" is exactly 10,000,000 frames and passes, while "run
        // 200001" is 10,000,050 and is refused. The message quotes the last argument, which is
        // where run, frames and hold keep their length.
        if (frames > kMaxFrames)
            throw ScriptError(c.line, c.name + " " + c.args.back() + ": " + std::to_string(frames) + " frames is more than the " +
                                          std::to_string(kMaxFrames) + " one line may run");
    }
}

namespace {
// The bottom house banner's rectangle in window pixels while it shows, else null.
nlohmann::json bottomBanner(const engine::World& world)
{
    const engine::GameObject* overlay = world.find(HouseAdOverlay::objectName);
    const engine::Transform* at = overlay ? overlay->transform().find("bannerBottom") : nullptr;
    if (at == nullptr || !at->gameObject().activeInHierarchy()) return nullptr;
    const auto* rect = at->gameObject().getComponent<engine::UIRect>();
    const auto box = rect ? rect->canvasBox() : std::nullopt;
    if (!box) return nullptr;
    const float k = engine::Screen::canvasToPixels();
    const glm::vec2 centre = glm::vec2(engine::Screen::viewOrigin()) +
                             glm::vec2(engine::Screen::width(), engine::Screen::height()) * 0.5f;
    // The canvas has its origin in the centre with y up; window pixels start at the top left with
    // y down, so the box's top edge is negated. With an 800 by 600 view at the window's origin and
    // k = 2, a box from (-160, -150) to (160, -100) gets its corner at (400 - 320, 300 + 200) =
    // (80, 500) and a size of 640 by 100, ending at the view's bottom edge.
    const glm::vec2 corner = centre + glm::vec2(box->min().x, -box->max().y) * k;
    const glm::vec2 size = glm::abs(box->size) * k;
    return {{"x", std::lround(corner.x)}, {"y", std::lround(corner.y)}, {"w", std::lround(size.x)}, {"h", std::lround(size.y)}};
}
} // namespace

nlohmann::json HeadlessRunner::dump() const
{
    nlohmann::json state = engine::StaticFields::dump();
    nlohmann::json player = nlohmann::json::object();
    for (auto it = state.begin(); it != state.end(); ++it) {
        // The seven characters of "Player." are cut off, so a field "Player.x" is listed as "x"
        // under player; it also stays under its full name in state.
        if (it.key().rfind("Player.", 0) == 0) player[it.key().substr(7)] = it.value();
    }
    nlohmann::json tags = nlohmann::json::object();
    nlohmann::json objects = nlohmann::json::array();
    for (engine::GameObject* o : world_.activeObjects()) {
        objects.push_back(o->name());
        // A tag not met before counts from 0, so three objects with one tag end up as 3.
        tags[o->tag()] = tags.value(o->tag(), 0) + 1;
    }
    const engine::Focus* focus = engine::Focus::of(world_);
    const auto focused = focus ? focus->focusedName() : std::nullopt;
    nlohmann::json out = {{"scene", world_.sceneName()},
            {"focus", focused ? nlohmann::json(*focused) : nlohmann::json(nullptr)},
            {"frame", engine::Time::frameCount()},
            {"time", engine::Time::time()},
            {"player", player},
            {"prefs", engine::PlayerPrefs::dump()},
            {"state", state},
            {"tags", tags},
            {"objects", objects},
            {"log", engine::Log::takeRecent()}};
    if (window_) {
        const glm::ivec2 window = engine::Screen::windowSize();
        const glm::ivec2 view = engine::Screen::viewOrigin();
        out["window"] = {window.x, window.y};
        out["view"] = {{"x", view.x}, {"y", view.y}, {"w", engine::Screen::width()}, {"h", engine::Screen::height()}};
        out["banner"] = bottomBanner(world_);
        if (drawnTexts_) out["texts"] = drawnTexts_();
    }
    return out;
}

namespace {

// More buttons than any screen holds.
constexpr long long maxIndex = 1000000;

glm::vec2 pointArg(const ScriptCommand& c, std::size_t index)
{
    return {static_cast<float>(numberArg(c, index, "X")), static_cast<float>(numberArg(c, index + 1, "Y"))};
}

// Seconds a script may run, wait or hold; the frame cap takes over well before the end of it.
constexpr engine::NumberRange secondsRange{0.0, 1e10};

double secondsArg(const ScriptCommand& c, std::size_t index) { return numberArg(c, index, "SECONDS", secondsRange); }

long long framesFor(double seconds, double dt)
{
    // Rounding absorbs the error of the division: 0.3 / 0.1 comes out just under 3 in doubles, and
    // a bare cast would lose a frame.
    const double frames = std::round(seconds / dt);
    // The cast is only defined for values a long long can hold. Anything from 9e18 up, and a NaN,
    // becomes the largest value instead, which check then refuses as too many frames.
    return frames < 9e18 ? static_cast<long long>(frames) : std::numeric_limits<long long>::max();
}

long long framesArg(const ScriptCommand& c) { return wholeArg(c, 0, "N", 0, HeadlessRunner::kMaxFrames); }

// A scene named in a script must be one of the content folders' scenes.
void checkScene(const ScriptCommand& c)
{
    const std::string& name = c.args[0];
    if (!engine::Resources::isContentName(name))
        throw ScriptError(c.line, "scene '" + name + "': a scene is named inside the content folders (no '..', no absolute path)");
    std::error_code ec;
    // With the error code, a path that can't be examined counts as a missing scene instead of
    // throwing a filesystem error.
    if (!std::filesystem::is_regular_file(engine::Resources::sceneFile(name), ec)) throw ScriptError(c.line, "no scene '" + name + "'");
}

// Buttons that answer to NAME, top to bottom and left to right on the screen.
std::vector<engine::Button*> buttonsNamed(engine::World& world, const std::string& name)
{
    std::vector<engine::Button*> found;
    for (engine::Button* b : world.findObjectsOfType<engine::Button>()) {
        // The same test as PlayerHands::sees, so a button the bot sees is one that click will
        // find.
        if (b->isActiveAndEnabled() && b->interactable && (b->action == name || b->gameObject().name() == name))
            found.push_back(b);
    }
    std::stable_sort(found.begin(), found.end(), [](engine::Button* a, engine::Button* b) {
        const glm::vec3 pa = a->transform().position();
        const glm::vec3 pb = b->transform().position();
        // Heights within 0.0001 count as one row, so buttons at y 2.00005 and y 2 are ordered by
        // x. This order is what the INDEX of click counts through.
        if (std::fabs(pa.y - pb.y) > 1e-4f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return found;
}

// Active objects named NAME with a collider, the sprite buttons the pointer presses, in creation order.
std::vector<engine::GameObject*> spriteButtonsNamed(engine::World& world, const std::string& name)
{
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* o : world.activeObjects()) {
        if (o->name() == name && o->getComponent<engine::Collider2D>() != nullptr) found.push_back(o);
    }
    return found;
}

// What the pointer tells a sprite button going down and coming up over it; a handler that
// destroys or hides the object leaves the rest untold.
void pressSprite(engine::GameObject& object)
{
    for (void (engine::Component::*message)() : {&engine::Component::OnMouseDown, &engine::Component::OnMouseUpAsButton}) {
        // Walks by index and reads the size again each time, because a handler may add or remove
        // components and would invalidate an iterator.
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            if (object.destroyed() || !object.activeInHierarchy()) return;
            engine::Component* component = object.components()[i].get();
            if (component->isActiveAndEnabled()) (component->*message)();
        }
    }
}

// A button of the retained interface, or a sprite button, is pressed at once. An immediate-mode
// button only exists while the interface is drawn, so one named by its style's name is pressed
// in the next frame the script steps, when it is drawn again.
void runClick(HeadlessRunner& r, const ScriptCommand& c)
{
    const long index = c.args.size() > 1 ? static_cast<long>(wholeArg(c, 1, "INDEX", 0, maxIndex)) : 0;
    std::vector<engine::Button*> buttons = buttonsNamed(r.world(), c.args[0]);
    // Retained buttons are tried first, then sprites, then the immediate-mode interface. INDEX
    // counts within the first kind that has a match, not across kinds: with one retained button
    // and two sprites of the same name, index 1 is out of range.
    if (buttons.empty()) {
        std::vector<engine::GameObject*> sprites = spriteButtonsNamed(r.world(), c.args[0]);
        if (!sprites.empty()) {
            if (index >= static_cast<long>(sprites.size()))
                throw ScriptError(c.line, "button index " + std::to_string(index) + " out of " + std::to_string(sprites.size()));
            pressSprite(*sprites[static_cast<std::size_t>(index)]);
            return;
        }
        const std::string error = engine::GUI::pressNamed(c.args[0], index);
        if (!error.empty()) throw ScriptError(c.line, error);
        return;
    }
    if (index < 0 || index >= static_cast<long>(buttons.size()))
        throw ScriptError(c.line, "button index " + std::to_string(index) + " out of " + std::to_string(buttons.size()));
    buttons[static_cast<std::size_t>(index)]->press();
}

std::optional<Input::NavKey> navKey(const std::string& name)
{
    static const std::map<std::string, Input::NavKey> keys{{"up", Input::NavKey::Up},
                                                           {"down", Input::NavKey::Down},
                                                           {"left", Input::NavKey::Left},
                                                           {"right", Input::NavKey::Right},
                                                           {"space", Input::NavKey::Accept},
                                                           {"enter", Input::NavKey::Accept}};
    auto it = keys.find(name);
    // "back" and "backspace" give no value here, since they don't navigate; the check of key
    // accepts them separately.
    return it == keys.end() ? std::nullopt : std::optional(it->second);
}

// As the window's keys: in the level Space and Down launch the hook (a tap under the miner);
// elsewhere the arrows move the focus and Space and Enter press it. Enter also edits the
// text field that has the keyboard, and then presses nothing.
void runKey(HeadlessRunner& r, const ScriptCommand& c)
{
    const std::string& k = c.args[0];
    if (k == "back") return r.schedule(1, [] { Input::pressBack(); });
    if (k == "backspace") return r.schedule(1, [] { Input::pressBackspace(); });
    // Safe to dereference only because the command's check let through no other name than back,
    // backspace and those navKey knows.
    const Input::NavKey key = *navKey(k);
    if (k == "enter") {
        return r.schedule(1, [key] {
            Input::pressEnter();
            // Asked when the event fires, not when the line is read, since the text field may gain
            // or lose the keyboard before that frame.
            if (!Input::textFocused()) Input::pressNav(key);
        });
    }
    const engine::Focus* focus = engine::Focus::of(r.world());
    const bool launches = k == "space" || k == "down";
    // Whether the level takes the keys is decided now, when the line runs; the press and the
    // release then fall in two successive frames, as with tap.
    if (launches && focus != nullptr && focus->playKeys()) {
        r.schedule(1, [] { Input::press(engine::VirtualPointer::launchPoint); });
        r.schedule(2, [] { Input::release(); });
        return;
    }
    r.schedule(1, [key] { Input::pressNav(key); });
}

void runSpawn(HeadlessRunner& r, const ScriptCommand& c)
{
    const glm::vec2 p = pointArg(c, 1);
    engine::GameObject* o = r.world().instantiate(c.args[0], glm::vec3(p, 0.0f));
    if (o == nullptr) throw ScriptError(c.line, "no resource '" + c.args[0] + "'");
    // A fourth argument renames the new object, so that later lines can refer to it by a name the
    // script chose.
    if (c.args.size() > 3) o->setName(c.args[3]);
}

// Preference values as the store keeps them: 32-bit whole numbers and floats.
int intValue(const ScriptCommand& c)
{
    // The range makes the cast lossless: 2147483648 is refused as a script error instead of
    // wrapping to a negative number.
    return static_cast<int>(wholeArg(c, 3, "VALUE", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float floatValue(const ScriptCommand& c) { return static_cast<float>(numberArg(c, 3, "VALUE", engine::kFloatRange)); }

void checkPref(const ScriptCommand& c)
{
    const std::string& verb = c.args[0];
    if (verb == "del") {
        if (c.args.size() != 2) throw ScriptError(c.line, "usage: pref del KEY");
        return;
    }
    // The runner's own count allows 2 to 4 arguments for either verb, so the exact number is
    // settled here; runPref reads up to args[3] without looking.
    if (verb != "set" || c.args.size() != 4) throw ScriptError(c.line, "usage: pref set KEY int|float|string VALUE");
    const std::string& type = c.args[2];
    // The parsed value is dropped; the call is made for the ScriptError it throws on a bad number.
    // runPref parses the text again.
    if (type == "int") intValue(c);
    else if (type == "float") floatValue(c);
    else if (type != "string") throw ScriptError(c.line, "pref type must be int, float or string, not '" + type + "'");
}

void runPref(HeadlessRunner&, const ScriptCommand& c)
{
    if (c.args[0] == "del") {
        engine::PlayerPrefs::DeleteKey(c.args[1]);
    } else if (c.args[2] == "int") {
        engine::PlayerPrefs::SetInt(c.args[1], intValue(c));
    } else if (c.args[2] == "float") {
        engine::PlayerPrefs::SetFloat(c.args[1], floatValue(c));
    } else {
        engine::PlayerPrefs::SetString(c.args[1], c.args[3]);
    }
    engine::PlayerPrefs::Save();
}

double clockSeconds(const ScriptCommand& c)
{
    ScriptCommand rest = c;
    // Works on a copy without the plus sign, so "+90" is read as 90 by the same parser and limits
    // as other seconds.
    rest.args[0] = c.args[0].substr(1);
    return secondsArg(rest, 0);
}

void checkClock(const ScriptCommand& c)
{
    const std::string& a = c.args[0];
    if (a == "set") {
        double t;
        if (c.args.size() != 2 || !engine::Clock::parse(c.args[1], t))
            throw ScriptError(c.line, "usage: clock set YYYY-MM-DDTHH:MM:SS");
        return;
    }
    // A lone "+" is refused here, before clockSeconds would try to read an empty number.
    if (c.args.size() != 1 || a.size() < 2 || a[0] != '+') throw ScriptError(c.line, "usage: clock +SECONDS or clock set TIME");
    clockSeconds(c);
}

void runClock(HeadlessRunner&, const ScriptCommand& c)
{
    if (c.args[0] == "set") {
        double t = 0;
        // The result needs no test, as checkClock has already parsed the same text.
        engine::Clock::parse(c.args[1], t);
        engine::Clock::set(t);
    } else {
        engine::Clock::advance(clockSeconds(c));
    }
}

} // namespace

long long HeadlessRunner::framesOf(const ScriptCommand& c, double dt)
{
    if (c.name == "frames") return framesArg(c);
    if (c.name == "run") return framesFor(secondsArg(c, 0), dt);
    // A hold doesn't step the game itself; its length is counted because its release is queued
    // that far ahead. Commands not named here count as 0 and so never meet the limit.
    if (c.name == "hold") return framesFor(secondsArg(c, 2), dt);
    return 0;
}

void HeadlessRunner::addBuiltins()
{
    // An empty table would be the wrong test, since ads may already be in it. "dump" is added
    // last, so finding it means the whole set is in; another layer that registered that name first
    // would keep the built-ins out.
    if (commands().count("dump")) return;
    addCommand("scene", {"scene NAME", 1, 1, checkScene,
                         [](HeadlessRunner& r, const ScriptCommand& c) {
                             // The step below also fires events already waiting for that frame, so
                             // the press of a tap on the line before comes ahead of the load.
                             r.world().loadScene(c.args[0]);
                             // The loader runs at the end of a frame, as in the game.
                             r.step(1);
                         }});
    addCommand("run", {"run SECONDS", 1, 1, [](const ScriptCommand& c) { secondsArg(c, 0); },
                       [](HeadlessRunner& r, const ScriptCommand& c) { r.step(framesFor(secondsArg(c, 0), r.dt())); }});
    addCommand("frames", {"frames N", 1, 1, [](const ScriptCommand& c) { framesArg(c); },
                          [](HeadlessRunner& r, const ScriptCommand& c) { r.step(framesArg(c)); }});
    // Only queues the touch: "tap 1 2" followed by "frames 2" presses in the first of those frames
    // and releases in the second.
    addCommand("tap", {"tap X Y", 2, 2, [](const ScriptCommand& c) { pointArg(c, 0); },
                       [](HeadlessRunner& r, const ScriptCommand& c) {
                           const glm::vec2 p = pointArg(c, 0);
                           r.schedule(1, [p] { Input::press(p); });
                           r.schedule(2, [] { Input::release(); });
                       }});
    addCommand("hold", {"hold X Y SECONDS", 3, 3,
                        [](const ScriptCommand& c) {
                            pointArg(c, 0);
                            secondsArg(c, 2);
                        },
                        [](HeadlessRunner& r, const ScriptCommand& c) {
                            const glm::vec2 p = pointArg(c, 0);
                            // At least one frame lies between press and release, so "hold X Y 0"
                            // acts like a tap; 0.1 seconds at a step of 0.02 is 5 frames, with the
                            // release in the sixth from now. The checked frame limit keeps the
                            // cast to long in range.
                            const long frames = static_cast<long>(std::max(1LL, framesFor(secondsArg(c, 2), r.dt())));
                            r.schedule(1, [p] { Input::press(p); });
                            r.schedule(1 + frames, [] { Input::release(); });
                        }});
    addCommand("key", {"key back|enter|backspace|up|down|left|right|space", 1, 1,
                       [](const ScriptCommand& c) {
                           if (c.args[0] != "back" && c.args[0] != "backspace" && !navKey(c.args[0]))
                               throw ScriptError(c.line, "unknown key '" + c.args[0] + "'");
                       },
                       runKey});
    addCommand("type", {"type TEXT", 1, 1, nullptr,
                        [](HeadlessRunner& r, const ScriptCommand& c) {
                            // Copied into the event, which fires in a later step when the command
                            // may be gone; PlayerHands, for one, passes its script as a temporary.
                            const std::string text = c.args[0];
                            r.schedule(1, [text] { Input::typeText(text); });
                        }});
    addCommand("app", {"app pause|resume", 1, 1,
                       [](const ScriptCommand& c) {
                           if (c.args[0] != "pause" && c.args[0] != "resume")
                               throw ScriptError(c.line, "usage: app pause|resume");
                       },
                       [](HeadlessRunner& r, const ScriptCommand& c) { r.world().applicationPause(c.args[0] == "pause"); }});
    // Only the index can be checked ahead. Whether the button exists depends on the game at the
    // moment the line runs, so a missing one stops the script midway.
    addCommand("click", {"click NAME [INDEX]", 1, 2,
                         [](const ScriptCommand& c) {
                             if (c.args.size() > 1) wholeArg(c, 1, "INDEX", 0, maxIndex);
                         },
                         runClick});
    addCommand("spawn", {"spawn RESOURCE X Y [NAME]", 3, 4,
                         [](const ScriptCommand& c) {
                             pointArg(c, 1);
                             if (!engine::Resources::exists(c.args[0])) throw ScriptError(c.line, "no resource '" + c.args[0] + "'");
                         },
                         runSpawn});
    addCommand("pref", {"pref set KEY int|float|string VALUE, or pref del KEY", 2, 4, checkPref, runPref});
    addCommand("set", {"set CLASS.FIELD VALUE", 2, 2,
                       [](const ScriptCommand& c) {
                           if (!engine::StaticFields::has(c.args[0]))
                               throw ScriptError(c.line, "unknown static field '" + c.args[0] + "'");
                           const std::string error = engine::StaticFields::check(c.args[0], c.args[1]);
                           if (!error.empty()) throw ScriptError(c.line, error);
                       },
                       [](HeadlessRunner&, const ScriptCommand& c) {
                           // set reports its own error, and it is tested again because a refusal
                           // here would otherwise pass silently after the check.
                           std::string error = engine::StaticFields::set(c.args[0], c.args[1]);
                           if (!error.empty()) throw ScriptError(c.line, error);
                       }});
    addCommand("clock", {"clock +SECONDS or clock set YYYY-MM-DDTHH:MM:SS", 1, 2, checkClock, runClock});
    // Only leaves the answer in a static flag; the line itself signs nobody in.
    addCommand("social", {"social signin accept|refuse", 2, 2,
                          [](const ScriptCommand& c) {
                              if (c.args[0] != "signin" || (c.args[1] != "accept" && c.args[1] != "refuse"))
                                  throw ScriptError(c.line, "usage: social signin accept|refuse");
                          },
                          [](HeadlessRunner&, const ScriptCommand& c) { GameSettings::signInRefused = c.args[1] == "refuse"; }});
    // Prints the state on a single line and flushes it, so a program reading the output gets each
    // dump whole and at once. Bytes that are not UTF-8 are replaced, where the library's default
    // would throw.
    addCommand("dump", {"dump", 0, 0, nullptr,
                        [](HeadlessRunner& r, const ScriptCommand&) {
                            // Text a script typed need not be UTF-8; it is shown, not refused.
                            r.out_ << r.dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
                        }});
}
