#pragma once

#include <cstdint>
#include <vector>

class Animator;

// Keeps the enabled, active animators that have a controller, in the list of their update mode, and runs their
// two passes from the frame loop: pass 1 (state machines, layers and root motion in jobs, then events and
// root motion on the main thread) and pass 2 (the write-back into the scene, for visible animators).
class AnimatorManager
{
public:
    virtual ~AnimatorManager() = default;
    virtual void FixedUpdatePass1();
    virtual void FixedUpdatePass2();
    virtual void UpdatePass1();
    virtual void UpdatePass2();

    void AddToManager(Animator& animator);
    void RemoveFromManager(Animator& animator);
    const std::vector<Animator*>& GetAnimators() const { return m_Animators; }
    const std::vector<Animator*>& GetFixedAnimators() const { return m_FixedAnimators; }

    static void EvaluateAnimators(Animator* const* animators, uint32_t count, float deltaTime, bool pass1, bool pass2,
                                  float unscaledDeltaTime);
    static float StepDeltaTime(const Animator& animator, float deltaTime, float unscaledDeltaTime);

private:
    struct Collected;
    // Pass 2 of the human animators: retarget, IK and skeleton write, then again after each layer's IK pass.
    static void RunHumanPasses(Collected& humans, Collected& visible, uint32_t layers);

    std::vector<Animator*> m_Animators;
    std::vector<Animator*> m_FixedAnimators;
};

void CreateAnimatorManager();
void DestroyAnimatorManager();
// Null outside start-up and clean-up.
AnimatorManager* GetAnimatorManager();
// The frame steps of the four animator hook slots (the module lists them).
void AnimatorFixedUpdatePass1Hook();
void AnimatorFixedUpdatePass2Hook();
void AnimatorUpdatePass1Hook();
void AnimatorUpdatePass2Hook();
