#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "UiToolkit/BetterList.h"
#include "UiToolkit/EventDelegate.h"

// Reveals a label's text a character at a time on real time, waiting after sentence ends and line breaks,
// optionally fading each fragment in, and runs its delegates when everything shows.

namespace UiToolkit
{

class UILabel;
class UIScrollView;

class TypewriterEffect : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TypewriterEffect)
public:
    class FadeEntry : public System::Object
    {
        SCRIPT_CLASS(FadeEntry)
    public:
        FadeEntry() {}
        int32_t index = 0;
        System::String* text = nullptr;
        float alpha = 0.0f;
    };

    TypewriterEffect();

    bool get_isActive() { return mActive; }
    // Finishes a run in progress first, so its delegates run before the restart.
    void ResetToBeginning();
    void Finish();
    void OnEnable();
    void Update();

    static inline TypewriterEffect* current = nullptr;
    int32_t charsPerSecond = 20;
    float fadeInTime = 0.0f;
    float delayOnPeriod = 0.0f;
    float delayOnNewLine = 0.0f;
    UIScrollView* scrollView = nullptr;
    bool keepFullDimensions = false;
    EventDelegate::List* onFinished = nullptr;
    UILabel* mLabel = nullptr;
    System::String* mFullText = nullptr;
    int32_t mCurrentOffset = 0;
    float mNextChar = 0.0f;
    bool mReset = true;
    bool mActive = false;
    // Fragments still fading in, oldest first.
    BetterList<FadeEntry*>* mFade = nullptr;

private:
    void RevealStep();
    void ShowFade();
    // The revealed part, and with `keepFullDimensions` the rest drawn invisible.
    void ShowRevealed();
    void NotifyFinished();
};

}
