#pragma once

#include "Game/Shared/DebugUtilities.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace OrrinEngine
{
class Camera;
class MeshRenderer;
}

// The look of each zone of the track (fog of the render settings and of both bent-world bands, the sky quad's
// material and texture placement, the camera background, the ambient light, the bloom, the music) and the move
// from the look on screen to a zone's look: blended over a stretch of the run measured in unscaled distance,
// with the bloom flashing along the zone's curve meanwhile.

namespace Game
{

class Context;
class FastBloom;
class TransitionData;
class TransitionList;

class EffectsManager : public SingletonScriptBehaviour<EffectsManager>, public IValidatable
{
    SCRIPT_CLASS(EffectsManager)
public:
    EffectsManager();

    void Start();
    // Throws a ValidationException when an entry has no sky quad material.
    void RunValidation();
    // The most specific theme of the context that has settings; null when none has.
    System::String* FindZoneName(Context* context);
    // Starts the move to the named zone's look; a name without settings stops any running move and starts none.
    // The flag also switches to the zone's music and ambient track.
    void DoEffect(System::String* zoneName, TransitionData* data, bool playMusic);
    // Shows the given look at once (t = 1), whatever the data says; the move ends with the bloom phase.
    void DoEffect(TransitionList* settings, TransitionData* data, bool playMusic);
    // Keeps the look on screen as the start of the move.
    void SaveCurrent();
    static void PlayMusic(TransitionList* settings);
    void FogTransition();
    void LateUpdate();

    System::Collections::Generic::List<TransitionList*>* m_Settings = nullptr;
    // While set, a move never ends.
    bool m_Debug = false;
    bool fogSwitch = false;
    float currentFog = 0;
    float maxFog = 0;
    // Seconds of bloom phase left.
    float m_BloomTime = 1.0f;
    float m_BloomCurveDelta = 0.1f;
    // One over the bloom phase's length.
    float m_BloomTimeDelta = 0;
    float m_TransitionStartDistance = 1.0f;
    TransitionData* m_TransitionData = nullptr;
    // The blend factor t of the running move.
    float m_DistanceCurve = 0.1f;
    TransitionList* m_OldSettings = nullptr;
    FastBloom* m_FastBloom = nullptr;
    OrrinEngine::Camera* m_Camera = nullptr;
    // Null while no move runs.
    TransitionList* m_NextTransition = nullptr;

private:
    void StartAtOnceUnlessBlended(TransitionData* data);
    void BlendFog(TransitionList* from, TransitionList* to, float t);
    void BlendSkyQuad(OrrinEngine::MeshRenderer* skyQuad, TransitionList* from, TransitionList* to, float t);
    void BlendBackgroundAndAmbient(TransitionList* from, TransitionList* to, float t);
    void BlendBloom(TransitionList* from, TransitionList* to, float t);
    void EndWhenComplete(TransitionList* next);
};

}
