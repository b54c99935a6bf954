/*
 * Turns the input of a played session into script lines and registers the commands that play them
 * back. Before a step, beforeStep compares the pointer and key state with the last known position
 * and passes what changed to write, which first puts down how many frames have run since the
 * previous line. A press in frame 1 and a release in frame 3 thus become "press", "frames 2",
 * "release". On replay each command is scheduled one frame ahead, so it acts in the first frame of
 * the "frames" line after it.
 */
#include "app/window/InputRecorder.h"

#include "app/runner/HeadlessRunner.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"

#include <cstdio>

using engine::Input;

namespace {
// Nine digits give back the very same float when the script is read.
std::string point(const glm::vec2& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %.9g", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

glm::vec2 pointArg(const ScriptCommand& c)
{
    return {static_cast<float>(numberArg(c, 0, "X")), static_cast<float>(numberArg(c, 1, "Y"))};
}
} // namespace

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& file, const std::string& replayOptions,
                                                   std::string& problem)
{
    std::ofstream out(file);
    if (!out) {
        problem = "cannot write the recording " + file;
        return nullptr;
    }
    // The clock line gives the replay the same starting time as the session, for whatever in the
    // game reads the clock.
    out << "# A Hookstone window session. Replay it with the preferences and content it started with:\n"
        << "#   hookstone --headless " << replayOptions << " --script " << file << "\n"
        << "clock set " << engine::Clock::format(engine::Clock::now()) << "\n";
    out.flush();
    return std::unique_ptr<InputRecorder>(new InputRecorder(std::move(out)));
}

InputRecorder::~InputRecorder()
{
    // Frames played after the last event have no later line to carry them, so they are written
    // here.
    if (framesSinceLast_ > 0) out_ << "frames " << framesSinceLast_ << "\n";
}

void InputRecorder::write(const std::string& line)
{
    if (framesSinceLast_ > 0) out_ << "frames " << framesSinceLast_ << "\n";
    framesSinceLast_ = 0;
    out_ << line << "\n";
    out_.flush();
}

// The input is written before the counter goes up, so this frame is counted after its own events.
void InputRecorder::beforeStep()
{
    const glm::vec2 at = Input::pointerWorld();
    const std::string where = point(at);
    if (Input::pointerDown() && Input::pointerUp()) {
        // Still held: it went up and down again; not held: a press and release within one frame.
        if (Input::pointerHeld()) {
            write("release");
            write("press " + where);
        } else {
            write("press " + where);
            write("release");
        }
    } else if (Input::pointerDown()) {
        write("press " + where);
    } else {
        // A press carries its own point, but a release has none, so a last move must be written
        // before it.
        if (at != world_) write("move " + where);
        if (Input::pointerUp()) write("release");
    }
    if (Input::backPressed()) write("key back");
    world_ = at;
    ++framesSinceLast_;
}

void InputRecorder::applicationPause(bool paused) { write(paused ? "app pause" : "app resume"); }

void addRecordedInputCommands()
{
    // Used for checking alone: the two numbers are parsed and the point is dropped.
    auto checkPoint = [](const ScriptCommand& c) { pointArg(c); };
    HeadlessRunner::addCommand("press", {"press X Y", 2, 2, checkPoint, [](HeadlessRunner& r, const ScriptCommand& c) {
                                             const glm::vec2 p = pointArg(c);
                                             r.schedule(1, [p] { Input::press(p); });
                                         }});
    HeadlessRunner::addCommand("move", {"move X Y", 2, 2, checkPoint, [](HeadlessRunner& r, const ScriptCommand& c) {
                                            const glm::vec2 p = pointArg(c);
                                            r.schedule(1, [p] { Input::moveTo(p); });
                                        }});
    HeadlessRunner::addCommand("release", {"release", 0, 0, nullptr, [](HeadlessRunner& r, const ScriptCommand&) {
                                               r.schedule(1, [] { Input::release(); });
                                           }});
}
