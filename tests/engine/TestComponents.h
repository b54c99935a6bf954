#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <string>
#include <vector>

// Components used by the engine tests: they write what happens to them into one journal.
struct Journal {
    static std::vector<std::string>& lines();
    static void add(const std::string& line) { lines().push_back(line); }
};

class TestRecorder : public engine::Component {
public:
    std::string label;
    float speed = 0.0f;
    int count = 0;
    engine::Ref<engine::GameObject> other;
    bool destroyInUpdate = false;

    void declareFields(engine::Fields& f) override { f("label", label)("speed", speed)("count", count)("other", other); }
    void Awake() override { Journal::add(label + ".Awake"); }
    void OnEnable() override { Journal::add(label + ".OnEnable"); }
    void OnDisable() override { Journal::add(label + ".OnDisable"); }
    void Start() override { Journal::add(label + ".Start"); }
    void Update() override;
    void OnDestroy() override { Journal::add(label + ".OnDestroy"); }
    void OnGUI() override { Journal::add(label + ".OnGUI"); }
};

// Survives scene loads once; a second one that arrives with a scene removes itself.
class TestKeeper : public engine::Component {
public:
    static engine::Ref<TestKeeper> first;
    void Awake() override;
};
