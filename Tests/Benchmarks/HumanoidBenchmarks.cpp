// Pass 2 of 100 humanoid animators (the rig of the animation tests: 24 human bones and two three-phalanx fingers
// a hand) whose state pins the feet: the human pose retargeted onto the skeleton, the feet stabilised and solved
// by two-bone IK toward their goals, the limb twists shared out, the skeleton written and its transforms set.
// Beside it, a plain loop on one thread doing the same retarget (each bone's rotation from its three muscle
// angles, the global pose, the centre of mass placing the hips), the same two-bone solves of both legs, and the
// same transform writes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Support/BenchmarkEngine.h"
#include "Tests/Runtime/Animation/HumanoidTestSupport.h"

namespace
{
// A ten by ten grid in MakeHumanoids. BM_HumanoidPass2 skips its run if the manager holds any
// other number of animators.
constexpr int kHumanoids = 100;
constexpr float kHumanoidDeltaTime = 1.0f / 60.0f;
// The stride's leg and arm swings (front-back muscles, ±0.5 and ±0.4 of the ±60-degree limits).
constexpr float kLegSwing = 0.5f;
constexpr float kArmSwing = 0.4f;
// 60 degrees in radians, the angle of a muscle value of 1: a leg swing of 0.5 is 0.5236 rad, or 30
// degrees.
constexpr float kHumanoidLimit = 1.04719755f;

// The stride of the lab, built in code: motion forward, the body root at the rest height, the foot goals and the
// leg and arm swings.
AnimationClip* MakeStride(float restHeight)
{
    auto* clip = CreateObjectFromCode<AnimationClip>();
    clip->SetName("Stride");
    clip->SetWrapMode(2);
    clip->SetAnimationType(AnimationClip::kHumanoid);
    // Adds one float curve to the clip, with a key for each (time, value) pair.
    const auto curve = [&](const char* attribute, std::vector<std::pair<float, float>> keys) {
        AnimationClip::FloatCurve record;
        record.classID = 95;
        record.attribute = attribute;
        for (const auto& [time, value] : keys)
            record.curve.AddKey(AnimationCurve::Keyframe(time, value));
        clip->GetFloatCurves().push_back(record);
    };
    // The motion and the body root both go 1.2 forward between the keys at 0 and 1, so the body
    // keeps pace with the motion.
    curve("MotionT.z", {{0, 0}, {1, 1.2f}});
    curve("RootT.y", {{0, restHeight}, {1, restHeight}});
    curve("RootT.z", {{0, 0}, {1, 1.2f}});
    curve("LeftFootT.x", {{0, -0.1f}, {1, -0.1f}});
    curve("LeftFootT.y", {{0, -1.0f}, {1, -1.0f}});
    // The feet pass each other at the middle key, and the last key repeats the first, so the
    // stride joins up when it loops.
    curve("LeftFootT.z", {{0, 0.2f}, {0.5f, -0.2f}, {1, 0.2f}});
    curve("RightFootT.x", {{0, 0.1f}, {1, 0.1f}});
    curve("RightFootT.y", {{0, -1.0f}, {1, -1.0f}});
    curve("RightFootT.z", {{0, -0.2f}, {0.5f, 0.2f}, {1, -0.2f}});
    curve("Left Upper Leg Front-Back", {{0, kLegSwing}, {0.5f, -kLegSwing}, {1, kLegSwing}});
    curve("Right Upper Leg Front-Back", {{0, -kLegSwing}, {0.5f, kLegSwing}, {1, -kLegSwing}});
    // Each arm swings against the leg of its own side: the left arm starts at -0.4 while the left
    // leg starts at +0.5.
    curve("Left Arm Front-Back", {{0, -kArmSwing}, {0.5f, kArmSwing}, {1, -kArmSwing}});
    curve("Right Arm Front-Back", {{0, kArmSwing}, {0.5f, -kArmSwing}, {1, kArmSwing}});
    // The curves were pushed straight into the clip's list, so the clip is told of the change and
    // its animator data built only once the last curve is in.
    clip->ClipWasModified(false);
    clip->BuildAnimatorData();
    return clip;
}

// One skeleton in the scene. nodes and parents run in parallel, and a parent's index is lower than
// its child's, so one ascending pass over the nodes meets parents first.
struct Humanoid
{
    Orrin::GameObject* root;
    std::vector<Transform*> nodes; // in the rig's order, node 0 the root
    std::vector<int> parents;
};

// What both benchmarks share. The constructor's order matters: the stride needs the avatar's rest
// height, and the controller needs the stride. It aborts when the avatar or the controller can't
// be made, as nothing could be measured without them.
struct HumanoidScene
{
    HumanoidScene()
    {
        StartBenchmarkObjectModel();
        CreateAnimatorManager();
        avatar = HumanoidTestSupport::MakeHumanoidAvatar();
        if (avatar == nullptr)
            std::abort();
        stride = MakeStride(avatar->GetAvatarConstant()->m_Human->m_RootX.t.y);
        controller = HumanoidTestSupport::MakeStrideController(*stride, true, 1, false);
        if (controller == nullptr)
            std::abort();
        rig = HumanoidTestSupport::HumanoidRig();
    }

    // Builds the skeletons from the rig's slash-separated paths, with or without animators. The
    // caller destroys the roots when its run is over.
    std::vector<Humanoid> MakeHumanoids(bool withAnimators)
    {
        std::vector<Humanoid> humanoids(kHumanoids);
        for (size_t h = 0; h < humanoids.size(); ++h)
        {
            Humanoid& humanoid = humanoids[h];
            humanoid.root = CreateGameObjectWithTransform("Runner", true);
            // Humanoid 37 stands at x = 7, z = 3; the integer division picks the row.
            humanoid.root->GetTransformComponent()->SetPosition(Vector3f(float(h % 10), 0, float(h / 10)));
            std::map<std::string, int> index{{"", 0}};
            humanoid.nodes.push_back(humanoid.root->GetTransformComponent());
            humanoid.parents.push_back(-1);
            for (const Avatar::SourceNode& node : rig.nodes)
            {
                // The empty path is the root, already added above as node 0.
                if (node.path.empty())
                    continue;
                const size_t slash = node.path.rfind('/');
                // The parent is what comes before the last slash: "A/B/C" looks up "A/B", while
                // "A" has no slash and looks up the empty path, the root. A path not met before
                // also gives 0, the root.
                const int parent = index[slash == std::string::npos ? std::string() : node.path.substr(0, slash)];
                const std::string name = node.path.substr(slash == std::string::npos ? 0 : slash + 1);
                Transform* t = CreateGameObjectWithTransform(name.c_str(), true)->GetTransformComponent();
                t->SetParent(humanoid.nodes[size_t(parent)]);
                // Set after SetParent, so the rig's position is taken relative to the new parent.
                t->SetLocalPosition(node.position);
                index[node.path] = int(humanoid.nodes.size());
                humanoid.nodes.push_back(t);
                humanoid.parents.push_back(parent);
            }
            // The plain loop writes the transforms itself and needs only the bare skeleton.
            if (!withAnimators)
                continue;
            auto* animator = static_cast<Animator*>(AddComponentToGameObject(humanoid.root, Animator::kClassID));
            // The avatar and the controller are in place before the animator awakes.
            animator->SetAvatar(avatar);
            animator->SetRuntimeAnimatorController(controller);
            animator->AwakeFromLoad(AwakeFromLoadMode(0));
        }
        return humanoids;
    }

    Avatar* avatar = nullptr;
    AnimationClip* stride = nullptr;
    AnimatorController* controller = nullptr;
    HumanoidTestSupport::Rig rig;
};

HumanoidScene& GetHumanoidScene()
{
    // Built on first use and kept, since the library may call a benchmark function several times
    // while it settles the iteration count.
    static HumanoidScene scene;
    return scene;
}

// Pass 2 alone over the 100 humanoids (pass 1 ran once before, so their poses and feet goals exist).
void BM_HumanoidPass2(benchmark::State& state)
{
    HumanoidScene& scene = GetHumanoidScene();
    // The count is set before the scheduler is created, so that the new scheduler starts with it.
    SetJobWorkerCount(int(state.range(0)));
    CreateJobScheduler();
    std::vector<Humanoid> humanoids = scene.MakeHumanoids(true);
    AnimatorManager& manager = *GetAnimatorManager();
    // Points into the manager's own list, so no animator may be added or removed until the timed
    // loop is done.
    Animator* const* animators = manager.GetAnimators().data();
    const uint32_t count = uint32_t(manager.GetAnimators().size());
    // The count is compared first, so an empty list never has its first element read.
    if (count != kHumanoids || !animators[0]->IsBound() || !animators[0]->EvaluatesHuman())
        state.SkipWithError("the humanoids are not bound");
    // Both passes run once, then pass 1 alone, which leaves the animators as they stand just
    // before a pass 2. Each timed call then starts from the same pass 1 results.
    AnimatorManager::EvaluateAnimators(animators, count, kHumanoidDeltaTime, true, true, kHumanoidDeltaTime);
    AnimatorManager::EvaluateAnimators(animators, count, kHumanoidDeltaTime, true, false, kHumanoidDeltaTime);
    for (auto _ : state)
        AnimatorManager::EvaluateAnimators(animators, count, kHumanoidDeltaTime, false, true, kHumanoidDeltaTime);
    benchmark::DoNotOptimize(humanoids[0].nodes[5]->GetLocalRotation());
    state.counters["workers"] = GetJobScheduler()->GetWorkerCount();
    // These must go before the next call of this function, or their animators would be counted
    // with the new ones and fail the check above.
    for (Humanoid& humanoid : humanoids)
        DestroyObjectImmediately(humanoid.root);
    DestroyJobScheduler();
    SetJobWorkerCount(-1);
}
// Wall time, because the processor time of the calling thread would leave out what the workers do.
BENCHMARK(BM_HumanoidPass2)->ArgName("workers")->Arg(0)->Arg(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The axis must have unit length, or the result is not a unit quaternion. A 90-degree turn about z
// gives (0, 0, 0.7071, 0.7071).
Quaternionf AxisRotation(const Vector3f& axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}

// One limb bent by the law of cosines so its end reaches the goal, then aimed at it; positions are globals.
void PlainTwoBoneSolve(std::vector<Vector3f>& position, std::vector<Quaternionf>& rotation, int a, int b, int c,
                       const Vector3f& goal)
{
    // a, b and c are the limb's upper joint, middle joint and end.
    const Vector3f ab = position[size_t(b)] - position[size_t(a)];
    const Vector3f bc = position[size_t(c)] - position[size_t(b)];
    const float lu = Magnitude(ab), lv = Magnitude(bc), lg = Magnitude(goal - position[size_t(a)]);
    const float ld = Magnitude(position[size_t(c)] - position[size_t(a)]);
    const auto angle = [&](float l) {
        // The angle at the middle joint when the ends are l apart: segments of 0.5 and a distance
        // of 0.7071 give 90 degrees. The clamp covers goals out of reach: a distance of 1.2 gives
        // -1.88, held to -1, a straight limb.
        return std::acos(std::fmax(-1.0f, std::fmin(1.0f, (lu * lu + lv * lv - l * l) / (2 * lu * lv))));
    };
    const Vector3f axis = Normalize(Cross(ab, bc));
    // A positive turn about this axis closes the joint, so going from 170 degrees to the 150 the
    // goal needs is a turn of +20.
    const Quaternionf bend = AxisRotation(axis, angle(ld) - angle(lg));
    rotation[size_t(b)] = Normalize(bend * rotation[size_t(b)]);
    position[size_t(c)] = position[size_t(b)] + RotateVectorByQuat(bend, bc);
    const Vector3f from = Normalize(position[size_t(c)] - position[size_t(a)]);
    const Vector3f to = Normalize(goal - position[size_t(a)]);
    const Vector3f turn = Cross(from, to);
    // The shortest turn between two unit vectors without trigonometry: at right angles the cross
    // product has length 1 and w is 1, which normalizes to 90 degrees.
    const Quaternionf aim = Normalize(Quaternionf(turn.x, turn.y, turn.z, 1 + Dot(from, to)));
    rotation[size_t(a)] = Normalize(aim * rotation[size_t(a)]);
}

// The same frame written out by hand for each humanoid.
void BM_PlainHumanoidLoop(benchmark::State& state)
{
    HumanoidScene& scene = GetHumanoidScene();
    std::vector<Humanoid> humanoids = scene.MakeHumanoids(false);
    const size_t n = humanoids[0].nodes.size();
    // Scratch arrays indexed by node, made once and reused for each humanoid so that the timed
    // loop allocates nothing for them.
    std::vector<Vector3f> local(n), position(n), axisOf(n);
    std::vector<Quaternionf> rest(n), rotation(n), localRotation(n);
    std::vector<float> mass(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
    {
        // The rig's nodes and the humanoid's share indices only while the rig's one empty path
        // comes first.
        const Avatar::SourceNode& node = scene.rig.nodes[i];
        local[i] = node.position;
        rest[i] = node.postRotation;
        mass[i] = node.axesType >= 0 ? 1.0f : 12.0f;
    }
    const int hips = 1;
    // Upper joint, middle joint and end of each leg, as node indices. They rest on the rig's
    // order, as do the hips above and the swings of nodes 2 and 3 below.
    const int legs[2][3] = {{2, 4, 6}, {3, 5, 7}};
    float t = 0;
    for (auto _ : state)
    {
        t += kHumanoidDeltaTime;
        // One full cycle for each second of t, which grows by a sixtieth an iteration; the
        // humanoids of one iteration share the phase.
        const float phase = std::sin(t * 6.2831853f);
        for (Humanoid& humanoid : humanoids)
        {
            Vector3f center(0, 0, 0);
            float total = 0;
            position[0] = humanoid.nodes[0]->GetPosition();
            rotation[0] = humanoid.nodes[0]->GetRotation();
            for (size_t i = 1; i < n; ++i)
            {
                // Three muscle angles through the bone's frame: twist, then the two swings.
                const float swing = (i == 2 ? kLegSwing : i == 3 ? -kLegSwing : 0.1f) * phase * kHumanoidLimit;
                const Quaternionf muscles = Normalize(AxisRotation(Vector3f(0, 0, 1), swing) *
                                                      AxisRotation(Vector3f(0, 1, 0), 0.05f * phase) *
                                                      AxisRotation(Vector3f(1, 0, 0), 0.02f * phase));
                // The rest rotation and its inverse carry the muscle turn from the bone's own axes
                // to its parent's space; with no muscle turn the result is the identity.
                localRotation[i] = Normalize(rest[i] * muscles * Inverse(rest[i]));
                const size_t parent = size_t(humanoid.parents[i]);
                rotation[i] = Normalize(rotation[parent] * localRotation[i]);
                position[i] = position[parent] + RotateVectorByQuat(rotation[parent], local[i]);
                center += position[i] * mass[i];
                total += mass[i];
            }
            // Moves the body as a whole, so that its weighted centre lies 1.07 above the root and
            // the bone lengths stay as they were.
            const Vector3f offset = humanoid.nodes[0]->GetPosition() + Vector3f(0, 1.07f, 0) - center / total;
            for (size_t i = 1; i < n; ++i)
                position[i] += offset;
            for (const auto& leg : legs)
            {
                const Vector3f goal = position[size_t(leg[2])] + Vector3f(0, 0.05f * phase, 0.05f);
                PlainTwoBoneSolve(position, rotation, leg[0], leg[1], leg[2], goal);
            }
            // Runs after both legs are solved, turning global rotations back into local ones. Only
            // the hips also get a position; the other nodes keep the offsets set when they were
            // made.
            for (size_t i = 1; i < n; ++i)
            {
                const size_t parent = size_t(humanoid.parents[i]);
                humanoid.nodes[i]->SetLocalRotation(Normalize(Inverse(rotation[parent]) * rotation[i]));
                if (int(i) == hips)
                    humanoid.nodes[i]->SetLocalPosition(
                        RotateVectorByQuat(Inverse(rotation[0]), position[i] - position[0]));
            }
        }
    }
    benchmark::DoNotOptimize(humanoids[0].nodes[5]->GetLocalRotation());
    for (Humanoid& humanoid : humanoids)
        DestroyObjectImmediately(humanoid.root);
}
// Wall time here too, so that the figure compares with BM_HumanoidPass2.
BENCHMARK(BM_PlainHumanoidLoop)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
