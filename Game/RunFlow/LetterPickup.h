#pragma once

#include "Game/Track/Objects/PickupBase.h"

#include <cstdint>

namespace UiToolkit
{
class UILabel;
}

// The track pickup of the daily word: it shows the next letter the word needs, one model per letter A to Z
// under its letter model root; and the floating letter label that bobs, sways and faces the camera.

namespace Game
{

class LetterPickup : public PickupBase
{
    SCRIPT_CLASS(LetterPickup)
public:
    static constexpr int32_t kLetterCount = 26;

    LetterPickup()
    {
        m_Static = true;
        m_InternalStatic = true;
    }

    void LetterAwake();
    void LetterOnEnable();
    void SetLetter(char16_t c);
    void DisableAllCharacters();
    // The letter's entry, 0 for A to 25 for Z, either case; -1 for anything else.
    static int32_t CharToLetterIndex(char16_t c);
    void RunValidation();
    void LetterOnWillPresentForLoad();
    void LetterOnDidPresentForLoad();

    OrrinEngine::Transform* letterModelRoot = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::GameObject*>* letters = nullptr;
    int32_t currentLetterId = -1;
};

class LetterPickupBounce : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(LetterPickupBounce)
public:
    LetterPickupBounce() {}

    void Awake();
    void Start();
    void OnEnable() { m_Time = 0.0f; }
    void Update();
    void SetLetter(char16_t c);

    OrrinEngine::AnimationCurve* m_YBounce = nullptr;
    float m_YBounceScale = 0.2f;
    OrrinEngine::AnimationCurve* m_ZRotate = nullptr;
    float m_ZRotateScale = 5.0f;
    OrrinEngine::Transform* m_Transform = nullptr;
    OrrinEngine::Transform* m_TransformChild = nullptr;
    static inline OrrinEngine::Transform* m_Camera = nullptr;
    float m_Time = 0.0f;
    UiToolkit::UILabel* m_foreground = nullptr;
    UiToolkit::UILabel* m_background = nullptr;
};

}
