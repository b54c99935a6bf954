#pragma once

#include "tests/audio/ClipFiles.h"
#include "tests/support/WorldFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <vector>

// A world whose resources are looked up first in a folder of clips the test writes.
class AudioFixture : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        std::vector<std::string> roots = engine::Resources::roots();
        roots.insert(roots.begin(), clips.folder().path().string());
        engine::Resources::setRoots(roots);
        engine::AudioClip::clearCache();
    }

    engine::AudioSource& makeSource(const std::string& name = "speaker")
    {
        return *world->createObject(name)->addComponent<engine::AudioSource>();
    }

    ClipFiles clips;
};
