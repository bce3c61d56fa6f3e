#include "Runtime/Animation/AnimatorManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Threads/JobSliceRun.h"

namespace
{
AnimatorManager* g_AnimatorManager = nullptr;

using Job = void (Animator::*)();

// About as much work as waking a worker costs: a smaller share stays on the thread that has it. Slices are
// short runs of neighbours in the list, so their memory stays on one thread.
constexpr uint32_t kMinimumAnimatorsPerThread = 16;
constexpr uint32_t kAnimatorSlice = 4;

template <Job job>
void RunJobRange(void* userData, uint32_t begin, uint32_t end)
{
    Animator* const* animators = static_cast<Animator* const*>(userData);
    for (uint32_t i = begin; i < end; ++i)
        (animators[i]->*job)();
}

template <Job job>
void RunJobs(const std::vector<Animator*>& animators)
{
    JobSliceRun::Run(&RunJobRange<job>, const_cast<Animator**>(animators.data()), uint32_t(animators.size()),
                     kMinimumAnimatorsPerThread, kAnimatorSlice);
}

Transform* RootOf(const Animator& animator)
{
    Orrin::GameObject* gameObject = animator.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}

// Whether each animator's hierarchy holds no other animator's and lies below none: only those may have their
// transform changes sent by their own jobs, as no two jobs then walk the same transforms.
std::vector<bool> HierarchiesApart(const std::vector<Animator*>& animators)
{
    std::vector<std::pair<const Transform*, size_t>> roots;
    roots.reserve(animators.size());
    for (size_t i = 0; i < animators.size(); ++i)
        roots.emplace_back(RootOf(*animators[i]), i);
    std::sort(roots.begin(), roots.end());
    const auto find = [&roots](const Transform* transform)
    {
        const auto at = std::lower_bound(roots.begin(), roots.end(), std::make_pair(transform, size_t(0)));
        return at != roots.end() && at->first == transform ? at : roots.end();
    };
    std::vector<bool> apart(animators.size(), true);
    for (size_t i = 0; i < roots.size(); ++i)
    {
        if (roots[i].first == nullptr || (i > 0 && roots[i - 1].first == roots[i].first))
        {
            apart[roots[i].second] = false;
            if (i > 0)
                apart[roots[i - 1].second] = false;
            continue;
        }
        for (const Transform* up = roots[i].first->GetParent(); up != nullptr; up = up->GetParent())
            if (const auto above = find(up); above != roots.end())
            {
                apart[roots[i].second] = false;
                for (auto same = above; same != roots.end() && same->first == up; ++same)
                    apart[same->second] = false;
            }
    }
    return apart;
}

// Whether an animator's controller plays any clip with events, asked once per controller until a script runs:
// most controllers have none, and knowing it spares reading each animator's clip infos, which pass 1's jobs have
// long since pushed out of the cache. A script may add or remove events, so each one that runs clears the answers.
class EventClips
{
public:
    bool MayFire(Animator& animator)
    {
        RuntimeAnimatorController* controller = animator.GetRuntimeAnimatorController();
        if (controller == nullptr)
            return false;
        if (controller == m_Last)
            return m_LastAny;
        auto known = m_Known.find(controller);
        if (known == m_Known.end())
            known = m_Known.emplace(controller, AnyEvents(*controller)).first;
        m_LastAny = known->second;
        m_Last = controller;
        return m_LastAny;
    }
    void Forget()
    {
        m_Known.clear();
        m_Last = nullptr;
    }

private:
    static bool AnyEvents(RuntimeAnimatorController& controller)
    {
        for (const PPtr<AnimationClip>& entry : controller.GetAnimationClips())
            if (const AnimationClip* clip = entry; clip != nullptr && clip->HasEvents())
                return true;
        return false;
    }

    std::unordered_map<const RuntimeAnimatorController*, bool> m_Known;
    const RuntimeAnimatorController* m_Last = nullptr;
    bool m_LastAny = false;
};
} // namespace

// Scripts run between the steps of pass 1 may destroy any animator of the list; the ones that are gone are
// dropped by instance ID before the next step reads them.
struct AnimatorManager::Collected
{
    std::vector<Animator*> animators;
    std::vector<int32_t> ids;

    void Add(Animator* animator)
    {
        animators.push_back(animator);
        ids.push_back(animator->GetInstanceID());
    }
    bool Alive(size_t i) const { return Object::IDToPointer(ids[i]) == animators[i]; }
    template <class Predicate>
    void RemoveIf(Predicate&& remove)
    {
        size_t kept = 0;
        for (size_t i = 0; i < animators.size(); ++i)
            if (!remove(animators[i]))
            {
                animators[kept] = animators[i];
                ids[kept++] = ids[i];
            }
        animators.resize(kept);
        ids.resize(kept);
    }
    void Revalidate()
    {
        size_t kept = 0;
        for (size_t i = 0; i < animators.size(); ++i)
            if (Alive(i))
            {
                animators[kept] = animators[i];
                ids[kept++] = ids[i];
            }
        animators.resize(kept);
        ids.resize(kept);
    }
};


void CreateAnimatorManager()
{
    if (g_AnimatorManager == nullptr)
        g_AnimatorManager = new AnimatorManager();
}

void DestroyAnimatorManager()
{
    delete g_AnimatorManager;
    g_AnimatorManager = nullptr;
}

AnimatorManager* GetAnimatorManager()
{
    return g_AnimatorManager;
}

void AnimatorFixedUpdatePass1Hook()
{
    if (g_AnimatorManager != nullptr)
        g_AnimatorManager->FixedUpdatePass1();
}

void AnimatorFixedUpdatePass2Hook()
{
    if (g_AnimatorManager != nullptr)
        g_AnimatorManager->FixedUpdatePass2();
}

void AnimatorUpdatePass1Hook()
{
    if (g_AnimatorManager != nullptr)
        g_AnimatorManager->UpdatePass1();
}

void AnimatorUpdatePass2Hook()
{
    if (g_AnimatorManager != nullptr)
        g_AnimatorManager->UpdatePass2();
}

void AnimatorManager::FixedUpdatePass1()
{
    const TimeManager* time = GetTimeManager();
    if (!m_FixedAnimators.empty() && time != nullptr && time->GetFixedDeltaTime() != 0)
        EvaluateAnimators(m_FixedAnimators.data(), uint32_t(m_FixedAnimators.size()), time->GetFixedDeltaTime(), true,
                          false, 0);
}

void AnimatorManager::FixedUpdatePass2()
{
    const TimeManager* time = GetTimeManager();
    if (!m_FixedAnimators.empty() && time != nullptr && time->GetFixedDeltaTime() != 0)
        EvaluateAnimators(m_FixedAnimators.data(), uint32_t(m_FixedAnimators.size()), time->GetFixedDeltaTime(), false,
                          true, 0);
}

namespace
{
bool TimeAdvances(const TimeManager& time)
{
    return time.GetDeltaTime() > 0 || (std::fabs(time.GetTimeScale()) < 1e-6f && time.GetUnscaledDeltaTime() > 0);
}
} // namespace

void AnimatorManager::UpdatePass1()
{
    const TimeManager* time = GetTimeManager();
    if (!m_Animators.empty() && time != nullptr && TimeAdvances(*time))
        EvaluateAnimators(m_Animators.data(), uint32_t(m_Animators.size()), time->GetDeltaTime(), true, false,
                          float(time->GetUnscaledDeltaTime()));
}

void AnimatorManager::UpdatePass2()
{
    const TimeManager* time = GetTimeManager();
    if (!m_Animators.empty() && time != nullptr && TimeAdvances(*time))
        EvaluateAnimators(m_Animators.data(), uint32_t(m_Animators.size()), time->GetDeltaTime(), false, true,
                          float(time->GetUnscaledDeltaTime()));
}

void AnimatorManager::AddToManager(Animator& animator)
{
    Orrin::GameObject* gameObject = animator.GetGameObjectPtr();
    if (!animator.GetEnabled() || gameObject == nullptr || !gameObject->IsActiveInHierarchy() ||
        animator.GetRuntimeAnimatorController() == nullptr)
        return;
    if (animator.m_ManagerIndex != -1 || animator.m_FixedManagerIndex != -1)
        return;
    if (animator.GetUpdateMode() == Animator::kUpdateAnimatePhysics)
    {
        animator.m_FixedManagerIndex = int32_t(m_FixedAnimators.size());
        m_FixedAnimators.push_back(&animator);
    }
    else
    {
        animator.m_ManagerIndex = int32_t(m_Animators.size());
        m_Animators.push_back(&animator);
    }
}

void AnimatorManager::RemoveFromManager(Animator& animator)
{
    const auto remove = [](std::vector<Animator*>& list, Animator& animator, int32_t Animator::*index)
    {
        const int32_t at = animator.*index;
        if (at < 0 || size_t(at) >= list.size())
            return;
        list[size_t(at)] = list.back();
        list[size_t(at)]->*index = at;
        list.pop_back();
        animator.*index = -1;
    };
    remove(m_Animators, animator, &Animator::m_ManagerIndex);
    remove(m_FixedAnimators, animator, &Animator::m_FixedManagerIndex);
}

float AnimatorManager::StepDeltaTime(const Animator& animator, float deltaTime, float unscaledDeltaTime)
{
    return animator.GetUpdateMode() == Animator::kUpdateUnscaledTime && IsPlaying() ? unscaledDeltaTime : deltaTime;
}

void AnimatorManager::EvaluateAnimators(Animator* const* animators, uint32_t count, float deltaTime, bool pass1,
                                        bool pass2, float unscaledDeltaTime)
{
    Collected bound;
    bound.animators.reserve(count);
    bound.ids.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        if (animators[i]->IsBound())
            bound.Add(animators[i]);
    // Until a script runs, every animator of the list stays bound as it was found: only events and
    // "OnAnimatorMove" run scripts, and once one has, each animator is looked up again before it is touched.
    // Until then the checks would only walk each animator's memory once more.
    bool scripted = false;
    if (pass1)
    {
        for (Animator* animator : bound.animators)
            animator->SetFrameDeltaTime(StepDeltaTime(*animator, deltaTime, unscaledDeltaTime) * animator->GetSpeed());
        RunJobs<&Animator::EvaluatePass1Job>(bound.animators);
        EventClips events;
        for (size_t i = 0; i < bound.animators.size(); ++i)
            if ((!scripted || (bound.Alive(i) && bound.animators[i]->HasControllerMemory())) &&
                events.MayFire(*bound.animators[i]) && bound.animators[i]->FireAnimationEvents())
            {
                scripted = true;
                events.Forget();
            }
        for (size_t i = 0; i < bound.animators.size(); ++i)
            if (!scripted || (bound.Alive(i) && bound.animators[i]->HasControllerMemory()))
                scripted |= bound.animators[i]->ApplyRootMotion();
        if (scripted)
            bound.Revalidate();
    }
    if (!pass2)
        return;
    Collected visible;
    visible.animators.reserve(bound.animators.size());
    visible.ids.reserve(bound.animators.size());
    for (Animator* animator : bound.animators)
        if ((!scripted || animator->IsBound()) && animator->IsVisible())
            visible.Add(animator);
    // When every batch runs on this thread, sending the changes from the jobs would only add the check that they
    // may.
    const bool workers = JobThreadsFor(uint32_t(visible.animators.size()), kMinimumAnimatorsPerThread) > 1;
    const std::vector<bool> apart = workers ? HierarchiesApart(visible.animators)
                                            : std::vector<bool>(visible.animators.size(), false);
    Collected humans;
    uint32_t layers = 0;
    for (size_t i = 0; i < visible.animators.size(); ++i)
    {
        Animator* animator = visible.animators[i];
        animator->RequestWriteBack(apart[i]);
        layers = std::max(layers, animator->GetControllerLayerCount());
        if (animator->EvaluatesHuman())
        {
            animator->SetIKRequested(true, true);
            humans.Add(animator);
        }
    }
    if (!humans.animators.empty())
        RunHumanPasses(humans, visible, layers);
    RunJobs<&Animator::WriteBackJob>(visible.animators);
    for (Animator* animator : visible.animators)
        animator->FinishPass2(deltaTime);
}

void AnimatorManager::RunHumanPasses(Collected& humans, Collected& visible, uint32_t layers)
{
    RunJobs<&Animator::RetargetJob>(humans.animators);
    RunJobs<&Animator::IKJob>(humans.animators);
    RunJobs<&Animator::WriteBackJob>(humans.animators);
    // Scripts set their goals in "OnAnimatorIK" for the layer given; the pose is solved and written after each.
    for (uint32_t layer = 0; layer < layers; ++layer)
    {
        bool scripted = false;
        for (size_t i = 0; i < humans.animators.size(); ++i)
        {
            if (scripted && !humans.Alive(i))
                continue;
            const bool pass = humans.animators[i]->RunIKPass(int(layer), scripted);
            // The script may have destroyed this or any other animator, or cleared its state.
            if (!scripted || (humans.Alive(i) && humans.animators[i]->HasControllerMemory()))
                humans.animators[i]->SetIKRequested(pass, pass);
        }
        if (scripted)
        {
            humans.Revalidate();
            visible.Revalidate();
            const auto unbound = [](Animator* animator) { return !animator->HasControllerMemory(); };
            humans.RemoveIf(unbound);
            visible.RemoveIf(unbound);
        }
        RunJobs<&Animator::IKJob>(humans.animators);
        RunJobs<&Animator::WriteBackJob>(humans.animators);
    }
}
