// 500 animators, each of two layers (the second overriding at weight 0.5) whose one state is a 1D blend tree of
// three looping clips of 20 curves (position and rotation of 10 bones), advanced by the manager's two passes:
// on 0, 1 and 4 job workers (the main thread takes jobs too while it waits for them), beside a plain loop on
// one thread that samples the same curves at the same times, blends them with the same weights and writes the
// same transforms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorControllerSource.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Support/BenchmarkEngine.h"
#include "Tests/Benchmarks/BenchBoneCurves.h"

namespace
{
constexpr int kCharacters = 500;
constexpr int kClips = 3;
constexpr int kBones = 10;
constexpr int kKeys = 8;
constexpr float kLength = 1.0f;
constexpr float kDeltaTime = 1.0f / 60.0f;
// The blend parameters of the two layers' trees (thresholds 0, 1, 2) and the second layer's weight.
constexpr float kBaseParameter = 0.6f;
constexpr float kTopParameter = 1.3f;
constexpr float kTopWeight = 0.5f;

// Three generic clips of 10 position and 10 rotation curves on "Bone<i>", 8 keys each, built for the animator.
std::vector<AnimationClip*> MakeClips()
{
    std::vector<AnimationClip*> clips;
    for (int s = 0; s < kClips; ++s)
    {
        auto* clip = CreateObjectFromCode<AnimationClip>();
        clip->SetName(("Clip" + std::to_string(s)).c_str());
        clip->SetWrapMode(2);
        AddBenchBoneCurves(*clip, s, kBones, kKeys, kLength);
        clip->SetAnimationType(AnimationClip::kGeneric);
        clip->ClipWasModified(false);
        clip->BuildAnimatorData();
        clips.push_back(clip);
    }
    return clips;
}

ControllerSource::Layer TreeLayer(const char* name, const char* parameter, float weight)
{
    ControllerSource::Layer layer;
    layer.name = name;
    layer.weight = weight;
    layer.states.resize(1);
    ControllerSource::State& state = layer.states[0];
    state.name = "Move";
    state.loop = true;
    state.blendType = 0;
    state.blendParameter = parameter;
    for (int c = 0; c < kClips; ++c)
    {
        ControllerSource::Child child;
        child.clip = c;
        child.threshold = float(c);
        state.children.push_back(child);
    }
    return layer;
}

// The 1D weights of thresholds 0, 1, 2 at x inside them: the two neighbours.
void TreeWeights(float x, float* weights)
{
    for (int c = 0; c < kClips; ++c)
        weights[c] = std::fmax(0.0f, 1.0f - std::fabs(x - float(c)));
}

struct Character
{
    Orrin::GameObject* root;
    Transform* bones[kBones];
};

struct Scene
{
    Scene()
    {
        StartBenchmarkObjectModel();
        CreateAnimatorManager();
        clips = MakeClips();
        ControllerSource source;
        source.parameters = {{"Speed", 1, kBaseParameter}, {"Turn", 1, kTopParameter}};
        source.layers = {TreeLayer("Base", "Speed", 1.0f), TreeLayer("Top", "Turn", kTopWeight)};
        controller = CreateObjectFromCode<AnimatorController>();
        controller->SetAnimationClips(RuntimeAnimatorController::ClipList(clips.begin(), clips.end()));
        std::map<uint32_t, std::string> names;
        std::string error;
        controller->AdoptConstant(source.Compile(controller->GetAllocator(), controller->GetAnimationClipNames(), names, error), names);
        if (!error.empty())
            std::abort();
    }

    std::vector<Character> MakeCharacters(bool withAnimators)
    {
        std::vector<Character> characters(kCharacters);
        for (Character& character : characters)
        {
            character.root = CreateGameObjectWithTransform("Character", true);
            for (int b = 0; b < kBones; ++b)
            {
                Orrin::GameObject* bone = CreateGameObjectWithTransform(("Bone" + std::to_string(b)).c_str(), true);
                character.bones[b] = bone->GetTransformComponent();
                character.bones[b]->SetParent(character.root->GetTransformComponent());
            }
            if (!withAnimators)
                continue;
            auto* animator = static_cast<Animator*>(AddComponentToGameObject(character.root, Animator::kClassID));
            animator->SetRuntimeAnimatorController(controller);
            animator->AwakeFromLoad(AwakeFromLoadMode(0));
        }
        return characters;
    }

    std::vector<AnimationClip*> clips;
    AnimatorController* controller = nullptr;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

// Both passes over the 500 animators, one frame per iteration.
void BM_AnimatorUpdate(benchmark::State& state)
{
    Scene& scene = GetScene();
    SetJobWorkerCount(int(state.range(0)));
    CreateJobScheduler();
    std::vector<Character> characters = scene.MakeCharacters(true);
    AnimatorManager& manager = *GetAnimatorManager();
    if (manager.GetAnimators().size() != size_t(kCharacters) || !manager.GetAnimators()[0]->IsBound())
        state.SkipWithError("the animators are not bound");
    for (auto _ : state)
        AnimatorManager::EvaluateAnimators(manager.GetAnimators().data(), uint32_t(manager.GetAnimators().size()),
                                           kDeltaTime, true, true, kDeltaTime);
    benchmark::DoNotOptimize(characters[0].bones[0]->GetLocalPosition());
    state.counters["workers"] = GetJobScheduler()->GetWorkerCount();
    for (Character& character : characters)
        DestroyObjectImmediately(character.root);
    DestroyJobScheduler();
    SetJobWorkerCount(-1);
}
BENCHMARK(BM_AnimatorUpdate)->ArgName("workers")->Arg(0)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same frame written out: each layer's looped time, the curves of its tree's two weighted clips sampled,
// blended by the tree's weights (rotations sign-aligned, then normalised), the second layer laid over the first
// at its weight, and the result set on the bone.
void BM_PlainCurveLoop(benchmark::State& state)
{
    Scene& scene = GetScene();
    std::vector<Character> characters = scene.MakeCharacters(false);
    float weights[2][kClips];
    TreeWeights(kBaseParameter, weights[0]);
    TreeWeights(kTopParameter, weights[1]);
    double now = 0.0;
    for (auto _ : state)
    {
        now += double(kDeltaTime);
        const float time = float(now - double(kLength) * std::floor(now / double(kLength)));
        for (Character& character : characters)
            for (int b = 0; b < kBones; ++b)
            {
                Vector3f positions[2];
                Quaternionf rotations[2];
                for (int l = 0; l < 2; ++l)
                {
                    Vector3f position(0, 0, 0);
                    Quaternionf rotation(0, 0, 0, 0);
                    for (int c = 0; c < kClips; ++c)
                    {
                        const float w = weights[l][c];
                        if (w == 0.0f)
                            continue;
                        AnimationClip& clip = *scene.clips[size_t(c)];
                        position += clip.GetPositionCurves()[size_t(b)].curve.EvaluateClamp(time) * w;
                        const Quaternionf q = clip.GetRotationCurves()[size_t(b)].curve.EvaluateClamp(time);
                        rotation = rotation + q * (Dot(rotation, q) < 0.0f ? -w : w);
                    }
                    positions[l] = position;
                    rotations[l] = Normalize(rotation);
                }
                const Quaternionf top = rotations[1] * (Dot(rotations[0], rotations[1]) < 0.0f ? -1.0f : 1.0f);
                character.bones[b]->SetLocalPosition(positions[0] * (1.0f - kTopWeight) + positions[1] * kTopWeight);
                character.bones[b]->SetLocalRotation(Normalize(rotations[0] * (1.0f - kTopWeight) + top * kTopWeight));
            }
    }
    benchmark::DoNotOptimize(characters[0].bones[0]->GetLocalPosition());
    for (Character& character : characters)
        DestroyObjectImmediately(character.root);
}
BENCHMARK(BM_PlainCurveLoop)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
