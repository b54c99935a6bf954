/*
 * Plays a made-up session of pointer, back and pause input while a recorder writes it to a file,
 * then runs that file as a script in a fresh world. A probe component turns each frame's input
 * into a line of text, and the two lists of lines must be equal. A second test feeds the pointer
 * commands malformed arguments and expects errors.
 */
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldFixture.h"

#include "app/runner/HeadlessRunner.h"
#include "app/window/InputRecorder.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <sstream>

using engine::Input;

namespace {

// Writes down what every frame's input looks like to the game.
class InputProbe : public engine::Component {
public:
    // Not owned. It must be set before the object is awakened, as both callbacks write through it
    // unchecked, and the list must outlive the last update.
    std::vector<std::string>* seen = nullptr;

    void Update() override
    {
        // The stream keeps its default six significant digits, so 0.1234567 is compared as
        // 0.123457.
        std::ostringstream s;
        s << engine::Time::frameCount() << (Input::pointerDown() ? " down" : "") << (Input::pointerUp() ? " up" : "")
          << (Input::pointerHeld() ? " held" : "") << (Input::backPressed() ? " back" : "") << " at "
          << Input::pointerWorld().x << "," << Input::pointerWorld().y;
        seen->push_back(s.str());
    }
    void OnApplicationPause(bool paused) override
    {
        // Pauses go into the same list as the updates, so their place among the frames is compared
        // too.
        seen->push_back(std::to_string(engine::Time::frameCount()) + (paused ? " paused" : " resumed"));
    }
};

class InputRecordingTest : public WorldFixture {
protected:
    void probe(engine::World& w, std::vector<std::string>& seen)
    {
        engine::GameObject* o = w.createObject("probe");
        o->addComponent<InputProbe>()->seen = &seen;
        w.awaken(*o);
    }

    std::string readAll(const std::string& file)
    {
        std::ifstream in(file);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The window's input for each frame, as the event mapper would feed it.
using FrameInput = std::function<void(engine::World&, InputRecorder&)>;

TEST_F(InputRecordingTest, ReplaysInHeadlessExactlyAsPlayed)
{
    const double dt = 1.0 / 60.0;
    // Keyed by frame number in rising order with one entry per frame, because the loop below looks
    // only at the next entry: one out of order would hold back all after it. Frames without an
    // entry, such as 8 and 11, run with no new input. Pauses are told to both the recorder and the
    // world.
    const std::vector<std::pair<int, FrameInput>> played{
        {3, [](auto&, auto&) { Input::press({0.1234567f, -1.7654321f}); }},
        {4, [](auto&, auto&) { Input::moveTo({0.3f, -1.5f}); }},
        {5, [](auto&, auto&) {}},
        {6, [](auto&, auto&) { Input::moveTo({0.5f, 0.25f}); Input::release(); }},
        {7, [](auto&, auto&) { Input::moveTo({-2.0f, 1.5f}); }},
        // A press and release between two frames, then a release and press between two more.
        {9, [](auto&, auto&) { Input::press({1.0f, 1.0f}); Input::release(); }},
        {10, [](auto&, auto&) { Input::press({2.0f, 1.5f}); }},
        {12, [](auto&, auto&) { Input::release(); Input::press({-2.0f, 1.5f}); }},
        {13, [](auto&, auto&) { Input::pressBack(); }},
        {15, [](engine::World& w, InputRecorder& r) { r.applicationPause(true); w.applicationPause(true); }},
        {16, [](engine::World& w, InputRecorder& r) { r.applicationPause(false); w.applicationPause(false); Input::release(); }},
    };
    TempDirectory dir;
    const std::string file = dir.file("session.txt");
    std::vector<std::string> live;
    {
        probe(*world, live);
        std::string problem;
        // The recorder lives only inside this block, so it is gone before the file is read back.
        std::unique_ptr<InputRecorder> recorder = InputRecorder::open(file, "--seed 42", problem);
        ASSERT_TRUE(recorder) << problem;
        auto next = played.begin();
        for (int frame = 1; frame <= 20; ++frame) {
            // The order matters: the frame's input is set, the recorder looks at it, the world
            // steps on it, and only then does endFrame clear the single-frame presses and
            // releases.
            if (next != played.end() && next->first == frame) (next++)->second(*world, *recorder);
            recorder->beforeStep();
            world->step(dt);
            Input::endFrame();
        }
    }
    const std::string script = readAll(file);
    EXPECT_THAT(script, testing::HasSubstr("--seed 42"));

    // The old world goes first, so that the replay runs in the current world.
    world.reset();
    world = std::make_unique<engine::World>();
    ASSERT_TRUE(engine::World::exists());
    ASSERT_EQ(&engine::World::current(), world.get());
    // Time and input are global and outlast the world. Without these resets the replay would start
    // from the live run's frame count, which stands in each recorded line, and from its last
    // pointer state.
    engine::Time::reset();
    Input::reset();
    std::vector<std::string> replayed;
    probe(*world, replayed);
    // The commands must be added before the runner meets them in the script.
    addRecordedInputCommands();
    std::ostringstream out;
    HeadlessRunner runner(*world, dt, out);
    runner.run(splitScript(script));
    EXPECT_EQ(replayed, live) << script;
    // The replay must last as long as the live loop, including the idle frames after the last
    // input at 16.
    EXPECT_EQ(runner.frame(), 20);
}

TEST_F(InputRecordingTest, PointerCommandsCheckTheirArguments)
{
    addRecordedInputCommands();
    std::ostringstream out;
    HeadlessRunner runner(*world, 1.0 / 60.0, out);
    // Too few arguments, then one that is not a number, then one too many for a command that takes
    // none.
    EXPECT_THROW(runner.run(splitScript("press 1\n")), ScriptError);
    EXPECT_THROW(runner.run(splitScript("move x 2\n")), ScriptError);
    EXPECT_THROW(runner.run(splitScript("release now\n")), ScriptError);
}

} // namespace
