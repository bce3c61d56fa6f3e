/*
 * Builds an animation clip and a controller in code and puts them on an animator, so that a test
 * can read what the animator did as the height of one child transform. Attach runs Build, hands
 * the controller to the native component behind the script one and remembers the body that
 * BodyHeight reads, so Attach must come before BodyHeight. The helper owns the controller and the
 * clip and destroys both in its destructor; one instance serves one Attach.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorControllerSource.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Animation/Animator.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <gtest/gtest.h>

// A state-machine animator for the sequencer's animator tests: a controller of two layers over a clip that raises
// the child "Body" by 1 a second for 10 s. "Base Layer" rests in "Rest" and plays the rise in "Rise"; "Top" has
// one state of its own. Parameters: "Speed" (float), "Go" (bool), "Count" (int).
class SequencerAnimator
{
public:
    ~SequencerAnimator()
    {
        // The controller goes first because it refers to the clip. It is still null if Attach was
        // never called.
        if (m_Controller)
            DestroyObjectNow(m_Controller);
        // Looking the clip up by ID skips one that is already gone, where a kept pointer would
        // dangle.
        if (Object* clip = Object::IDToPointer(m_ClipID))
            DestroyObjectNow(clip);
    }

    // The animator on the object, which gets the child "Body".
    OrrinEngine::Animator* Attach(OrrinEngine::Transform* object, OrrinEngine::Transform* body)
    {
        Build();
        // The script and native transforms are different types for the same object; the controller
        // is set on the native side, so the native component is needed.
        auto* native = ScriptingObjectToNative<::Transform>(reinterpret_cast<ScriptingObjectPtr>(object));
        m_Body = ScriptingObjectToNative<::Transform>(reinterpret_cast<ScriptingObjectPtr>(body));
        OrrinEngine::Animator* animator = object->get_gameObject()->AddComponent<OrrinEngine::Animator>().Get();
        auto* component = native->GetGameObject().QueryComponent<Animator>();
        component->SetRuntimeAnimatorController(m_Controller);
        component->AwakeFromLoad(AwakeFromLoadMode(0));
        return animator;
    }
    float BodyHeight() const { return m_Body->GetLocalPosition().y; }

private:
    void Build()
    {
        auto* clip = CreateObjectFromCode<AnimationClip>();
        m_ClipID = clip->GetInstanceID();
        clip->SetName("Rise");
        AnimationClip::Vector3Curve record;
        record.path = "Body";
        KeyframeTpl<Vector3f> start(0.0f, Vector3f(0, 0, 0)), end(10.0f, Vector3f(0, 10, 0));
        // Both slopes equal the rise of 10 over 10 s, which makes the curve a straight line: at
        // 2.5 s the height is 2.5.
        start.outSlope = end.inSlope = start.inSlope = end.outSlope = Vector3f(0, 1, 0);
        record.curve.AddKey(start);
        record.curve.AddKey(end);
        record.curve.InvalidateCache();
        clip->GetPositionCurves().push_back(record);
        clip->SetAnimationType(AnimationClip::kGeneric);
        clip->ClipWasModified(false);
        clip->BuildAnimatorData();

        ControllerSource source;
        source.parameters = {{"Speed", 1, 0.5f}, {"Go", 4, 0}, {"Count", 3, 2}};
        ControllerSource::Layer base;
        base.name = "Base Layer";
        base.states.resize(2);
        base.states[0].name = "Rest";
        // -1 leaves the state without a clip; 0 in "Rise" is the index of the only clip in the
        // list set below.
        base.states[0].motion = -1;
        base.states[1].name = "Rise";
        base.states[1].motion = 0;
        ControllerSource::Layer top;
        top.name = "Top";
        top.weight = 0.25f;
        top.states.resize(1);
        top.states[0].name = "Still";
        top.states[0].motion = -1;
        source.layers = {base, top};
        m_Controller = CreateObjectFromCode<AnimatorController>();
        // The clips must be set before Compile, which takes their names from the controller.
        m_Controller->SetAnimationClips({PPtr<AnimationClip>(clip)});
        std::map<uint32_t, std::string> names;
        std::string error;
        m_Controller->AdoptConstant(source.Compile(m_Controller->GetAllocator(), m_Controller->GetAnimationClipNames(), names, error), names);
        EXPECT_TRUE(error.empty()) << error;
    }

    AnimatorController* m_Controller = nullptr;
    int m_ClipID = 0;
    ::Transform* m_Body = nullptr;
};
