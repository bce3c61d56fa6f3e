#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"
#include "ScriptApi/Core/Behaviour.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// A developer tool that shows what the character manager composes into the avatar texture: each press of F8
// takes the next step and saves the composed texture as
// "AvatarTexture/NN-STEP.png" under the persistent data path. Step 0 dresses the chosen character in its
// stored outfit; then each entry of `segments`/`items` changes that slot's item; then the eyes' second picture,
// the mouth's second picture, and a blink. Face changes from the animations are off while it runs, so each
// picture shows its own step only.

namespace Game
{

class AvatarTextureProbe : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AvatarTextureProbe)
public:
    AvatarTextureProbe() {}

    void Update();
    void Step();

    int32_t character = 0;
    ScriptRuntime::ArrayOf<System::String*>* segments = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* items = nullptr;

private:
    System::String* TakeStep(int32_t step);
    void Save();

    int32_t m_Step = 0;
    bool m_Requested = false;
    System::String* m_Pending = nullptr;
};

}
