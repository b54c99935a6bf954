#pragma once

#include "engine/core/Component.h"

#include <string>

// The splash screen: loads the profile and waits for the tap to play, which leads a new
// player (level 1 or below) straight to the first level's target and everyone else to
// the main menu.
class PlashScreenControl : public engine::Component {
public:
    // What the analytics client reported of its dependencies.
    enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool analyticsInitialized = false;

    void TabToPlayClick();

    void Awake() override;
    void Start() override;
    void declareFields(engine::Fields& fields) override;

private:
    // There is no analytics client on this machine yet: its check reports it missing.
    void OnDependencyChecked(DependencyStatus status);
    void InitializeAnalytics();
};
