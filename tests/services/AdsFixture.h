/*
 * Starts the advertising wrapper in a bare world and lets a test decide how the waiting loads end,
 * then read the log lines that came of it.
 */
#pragma once

#include "services/AdBanner.h"
#include "services/AdInterstitial.h"
#include "services/AdRewardedVideo.h"
#include "services/AdService.h"
#include "services/GoogleAdsMob.h"
#include "tests/support/WorldFixture.h"

#include <string>
#include <vector>

// A world with the advertising service in its driven form: loads wait for the test's answer.
class AdsFixture : public WorldFixture {
protected:
    GoogleAdsMob& startWrapper()
    {
        engine::GameObject* object = world->createObject("GoogleAdsMob");
        GoogleAdsMob* ads = object->addComponent<GoogleAdsMob>();
        // One frame passes so that the component has started before a test uses it.
        frames(1);
        return *ads;
    }

    static std::shared_ptr<AdRewardedVideo> video() { return AdRewardedVideo::Instance(); }

    // Fails if no load of this kind was waiting, so a test can't answer a request that was never
    // made.
    static void answer(AdKind kind, bool loaded) { ASSERT_GT(AdService::answerLoads(kind, loaded), 0); }

    static std::vector<std::string> lines() { return engine::Log::takeRecent(); }
};
