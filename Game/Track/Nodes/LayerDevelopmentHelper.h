#pragma once

#include "Game/Track/LayerCategory.h"
#include "ScriptApi/Core/Behaviour.h"

// An authoring tool for layer designers, on an object whose children are layer instances (one each): shows one
// child at a time, cycles through them, searches them by difficulty, name or category, and cleans up their
// track objects (pickup paths snapped to the lanes, a pickup model taken off the placeholders' lists).

namespace Game
{

class TrackLayer;

class LayerDevelopmentHelper : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(LayerDevelopmentHelper)
public:
    LayerDevelopmentHelper();

    // Activates the child at index and deactivates every other one.
    void ActivateItem();
    void CycleNext();
    void CyclePrevious();
    // Null when index is past the children.
    TrackLayer* GetCurrent();

    // Each visits every child once from the one after (or before) index round to index itself; the first
    // match is shown, and searchCount counts them all.
    void CylcleDifficultyNext();
    void CylcleDifficultyPrevious();
    void CycleNameNext();
    void CycleNamePrevious();
    void CycleCategoryNext();
    void CycleCategoryPrevious();

    // Snaps every pickup path's lateral offset keys to the lane positions within keyValueRange.
    void CleanCoinPaths();
    // Takes pickupName off the allowed models of every placeholder.
    void EditPickPlaceholders();
    bool isName(System::String* name);
    void ConvertOldLayerObjects();
    void ApplyShadowChanges();

    float keyValueRange = 0.2f;
    int32_t index = 0;
    System::String* currentName = nullptr;
    float currentDifficulty = 0.0f;
    int32_t shadowCount = 0;
    bool recieveShadowActive = false;
    bool castShadowActive = false;
    bool layerSpecificOverride = false;
    bool difficultyOverride = false;
    float searchDifficulty = 0.0f;
    bool nameOverride = false;
    System::String* searchName = nullptr;
    bool categoryOverride = false;
    bool lockIndex = false;
    int32_t searchCount = 0;
    LayerCategory searchCategoryInclude = LayerCategory::None;
    int32_t targetLayer = 0;
    bool applyVisuals = false;
    System::String* pickupName = nullptr;

private:
    int32_t Children();
    TrackLayer* LayerAt(int32_t child);
    // Shows the child and takes its name and difficulty.
    void Show(int32_t child, TrackLayer* layer);
    void Cycle(int32_t step);
    template <class Matches>
    void Search(bool forward, Matches matches);
};

}
