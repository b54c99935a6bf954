#pragma once

#include <glm/glm.hpp>

#include <fstream>
#include <memory>
#include <string>

// Writes what the player does in the window as a runner script that replays it in headless,
// frame for frame: the frames between events, the pointer's presses, moves and releases, the
// back key, and the application's pauses and resumes.
class InputRecorder {
public:
    // `replayOptions` are what headless needs to play the same game ("--seed 42 --dt 0.0166").
    // Null with `problem` set when the file can't be written.
    static std::unique_ptr<InputRecorder> open(const std::string& file, const std::string& replayOptions,
                                               std::string& problem);
    ~InputRecorder();

    // Just before each frame: records the input the frame will see.
    void beforeStep();
    // Between frames, when the window pauses or resumes the game.
    void applicationPause(bool paused);

private:
    explicit InputRecorder(std::ofstream out) : out_(std::move(out)) {}
    void write(const std::string& line);

    std::ofstream out_;
    long framesSinceLast_ = 0;
    glm::vec2 world_{0.0f};
};

// The runner commands a recorded session is replayed with (each acts in the next frame):
//   press X Y   the pointer goes down at world point (X, Y)
//   move X Y    the pointer moves to (X, Y), held or not
//   release     the pointer goes up
void addRecordedInputCommands();
