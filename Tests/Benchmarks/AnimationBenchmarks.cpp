// 1,000 legacy Animation components, each blending three looping states of 20 curves (position and rotation of
// 10 bones), advanced by the manager's update; beside it a plain loop that evaluates the same keys at the same
// times, blends them with the same weights and writes the same transforms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Tests/Benchmarks/BenchBoneCurves.h"

// Times one frame of legacy animation on 1,000 characters two ways, through Animation components
// and through a hand-written loop, so the cost of the component path can be read against the bare
// curve work. Both benchmarks take the object model, clock and clips from one Scene, built on
// first use and kept for the process. Each run makes its own characters before its timed loop and
// destroys their roots after it. The clock is shared and is not reset between runs, so a run
// carries on from the time the previous one reached.
void RegisterTestModuleClasses();

namespace
{
constexpr int kCharacters = 1000;
constexpr int kStates = 3;
constexpr int kBones = 10;
constexpr int kKeys = 8;
constexpr float kWeights[kStates] = {0.5f, 0.3f, 0.2f};
// Unequal lengths put the three loops at different phases: 1.5 s in, the clips stand at about 0.5,
// 0.2 and 0.1 s.
constexpr float kLengths[kStates] = {1.0f, 1.3f, 0.7f};

// Three clips of 10 position and 10 rotation curves on "Bone<i>", 8 keys each.
std::vector<AnimationClip*> MakeClips()
{
    std::vector<AnimationClip*> clips;
    for (int s = 0; s < kStates; ++s)
    {
        auto* clip = CreateObjectFromCode<AnimationClip>();
        clip->SetName(("Clip" + std::to_string(s)).c_str());
        clip->SetWrapMode(2);
        AddBenchBoneCurves(*clip, s, kBones, kKeys, kLengths[s]);
        clip->ClipWasModified(false);
        clips.push_back(clip);
    }
    return clips;
}

// A root with 10 bones below it, as the players and the plain loop both animate them.
struct Character
{
    Orrin::GameObject* root;
    Transform* bones[kBones];
    // Seconds this character runs ahead of the others' clock, so that they do not all sample the
    // same key times.
    float offset;
};

struct Scene
{
    Scene()
    {
        // Order matters here: classes are registered before the first object is created from them,
        // and the clock is in its slot before any character exists.
        Object::StaticInitialize();
        RegisterTestModuleClasses();
        ClassRegistry::RunClassRegistrations();
        Orrin::GameObject::CreateActiveGameObjectLists();
        CreateMessageDispatchTable();
        ResolveClassMessageHandlers();
        Animation::InitializeClass();
        time = CreateObjectFromCode<TimeManager>();
        time->SetCaptureFramerate(60);
        SetManagerInSlot(kTimeManagerSlot, time);
        clips = MakeClips();
    }

    std::vector<Character> MakeCharacters(bool withPlayers)
    {
        std::vector<Character> characters(kCharacters);
        for (int c = 0; c < kCharacters; ++c)
        {
            Character& character = characters[size_t(c)];
            character.root = CreateGameObjectWithTransform("Character", true);
            // Character 100 is 1.37 s ahead, which wraps to about 0.37, 0.07 and 0.67 s in the
            // three clips.
            character.offset = float(c) * 0.0137f;
            for (int b = 0; b < kBones; ++b)
            {
                // The name has to match the "Bone<i>" that the clips' curves are on, and the bones
                // sit directly under the root.
                Orrin::GameObject* bone = CreateGameObjectWithTransform(("Bone" + std::to_string(b)).c_str(), true);
                character.bones[b] = bone->GetTransformComponent();
                character.bones[b]->SetParent(character.root->GetTransformComponent());
            }
            if (!withPlayers)
                continue;
            auto* animation = static_cast<Animation*>(AddComponentToGameObject(character.root, Animation::kClassID));
            animation->SetClips(std::vector<PPtr<AnimationClip>>(clips.begin(), clips.end()));
            for (int s = 0; s < kStates; ++s)
            {
                // States are looked up by clip name and dereferenced unchecked, so the clips need
                // distinct names and SetClips has to come first.
                AnimationState& state = *animation->GetState(clips[size_t(s)]->GetName());
                state.SetEnabled(true);
                state.SetWeight(kWeights[s]);
                state.SetTime(character.offset);
            }
        }
        return characters;
    }

    TimeManager* time;
    std::vector<AnimationClip*> clips;
};

Scene& GetScene()
{
    // Built when the first benchmark asks for it, ahead of that benchmark's timed loop, so the
    // setup is in neither figure.
    static Scene scene;
    return scene;
}

// The manager's pass over the players, one frame per iteration.
void BM_LegacyAnimationUpdate(benchmark::State& state)
{
    Scene& scene = GetScene();
    std::vector<Character> characters = scene.MakeCharacters(true);
    LegacyAnimationManager& manager = *GetLegacyAnimationManager();
    for (auto _ : state)
    {
        // The clock step is inside the timed loop in both benchmarks, so its cost is in both
        // figures.
        scene.time->Update();
        manager.Update();
    }
    benchmark::DoNotOptimize(characters[0].bones[0]->GetLocalPosition());
    for (Character& character : characters)
        DestroyObjectImmediately(character.root);
}
BENCHMARK(BM_LegacyAnimationUpdate)->Unit(benchmark::kMillisecond);

// The same evaluation written out: each state's looped time, each curve sampled per state, the samples blended
// by the normalised weights (rotations sign-aligned, then normalised) and set on the bone.
void BM_PlainCurveLoop(benchmark::State& state)
{
    Scene& scene = GetScene();
    std::vector<Character> characters = scene.MakeCharacters(false);
    float total = 0.0f;
    for (float w : kWeights)
        total += w;
    double now = 0.0;
    for (auto _ : state)
    {
        scene.time->Update();
        now = scene.time->GetCurTime();
        for (Character& character : characters)
        {
            float times[kStates];
            for (int s = 0; s < kStates; ++s)
            {
                // Kept in double until the wrap is done, so that a growing clock does not eat into
                // the precision of the looped time.
                const double t = now + character.offset;
                // Subtracts the whole loops already played: t = 3.0 with length 1.3 has floor 2,
                // leaving about 0.4.
                times[s] = float(t - double(kLengths[s]) * std::floor(t / double(kLengths[s])));
            }
            for (int b = 0; b < kBones; ++b)
            {
                Vector3f position(0, 0, 0);
                // Starts at zero, not identity, so only the samples contribute. The first dot
                // product is then 0, which takes the positive weight.
                Quaternionf rotation(0, 0, 0, 0);
                for (int s = 0; s < kStates; ++s)
                {
                    AnimationClip& clip = *scene.clips[size_t(s)];
                    const float w = kWeights[s] / total;
                    // Index b is used for both curve and bone, so the clips must hold their curves
                    // in bone order.
                    position += clip.GetPositionCurves()[size_t(b)].curve.EvaluateClamp(times[s]) * w;
                    const Quaternionf q = clip.GetRotationCurves()[size_t(b)].curve.EvaluateClamp(times[s]);
                    // q and -q are the same rotation but would cancel in a sum. With 0.5q
                    // gathered, a sample of -q at weight 0.3 gives a dot of -0.5, is flipped, and
                    // brings the sum to 0.8q.
                    rotation = rotation + q * (Dot(rotation, q) < 0.0f ? -w : w);
                }
                character.bones[b]->SetLocalPosition(position);
                // A weighted sum of differing unit quaternions is shorter than unit length, so it
                // is scaled back before use as a rotation.
                character.bones[b]->SetLocalRotation(Normalize(rotation));
            }
        }
    }
    benchmark::DoNotOptimize(characters[0].bones[0]->GetLocalPosition());
    for (Character& character : characters)
        DestroyObjectImmediately(character.root);
}
BENCHMARK(BM_PlainCurveLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
