/*
 * Keeps the journal's storage and the test components' longer methods, and registers both
 * components by name.
 */
#include "tests/engine/TestComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

std::vector<std::string>& Journal::lines()
{
    // Built at the first call, so it exists whenever a component first writes.
    static std::vector<std::string> l;
    return l;
}

void TestRecorder::Update()
{
    Journal::add(label + ".Update");
    if (destroyInUpdate) gameObject().world().destroy(&gameObject());
}

engine::Ref<TestKeeper> TestKeeper::first;

void TestKeeper::Awake()
{
    // Awake on the kept object itself must not destroy it.
    if (first && first.get() != this) {
        gameObject().world().destroy(&gameObject());
        return;
    }
    first = this;
    gameObject().world().dontDestroyOnLoad(&gameObject());
}

namespace {
const engine::ComponentRegistration<TestRecorder> recorder("TestRecorder");
const engine::ComponentRegistration<TestKeeper> keeper("TestKeeper");
} // namespace
