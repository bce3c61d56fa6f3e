#pragma once

#include "Game/Screens/UIScreen.h"

#include <cstdint>

// The screen on the panel "Loading": a hint for each stretch of the loading bar, in a new shuffled order every
// load, from the consecutive keys "Hint_0", "Hint_1", ... of the localisation.

namespace Game
{

class LoadingPage : public UIScreen
{
    SCRIPT_CLASS(LoadingPage)
public:
    LoadingPage() {}

    static constexpr const char* kLocalisationId = "Hint_{0}";

    void OnEnable();
    void Update();
    static System::String* HintId(int32_t n);
    // The hint number for a progress: the entry of the shuffled order at the first threshold at or above it, or
    // -1 to keep the hint shown (no threshold left, or no hint for that threshold).
    int32_t HintIndexFor(float progress);

    OrrinEngine::GameObject* updateRequiredRoot = nullptr;
    OrrinEngine::GameObject* hintRoot = nullptr;
    ScriptRuntime::ArrayOf<float>* hintPercentagePositions = nullptr;
    System::String* bindedHint = nullptr;
    int32_t numberOfLocalisedHints = 1;
    ScriptRuntime::ArrayOf<int32_t>* hintIndexes = nullptr;
    // The label the chosen hint shows in, when the panel has one.
    UiToolkit::UILabel* hintLabel = nullptr;
};

}
