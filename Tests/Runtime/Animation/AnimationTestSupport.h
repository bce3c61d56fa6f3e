#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Animation/LegacyCurveBinding.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/TimeManager.h"
#include "Tests/Support/BehaviourTestSupport.h"

// Legacy animation on the scene fixture with the script runtime: the module's class set-up and clean-up around
// each test, and clips and players made in code. Events reach the game assembly's probes (LifecycleProbe logs
// "<object>:TakesInt:<value>").
class AnimationTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        RegisterTestClasses<TimeManager>();
        m_Time = CreateObjectFromCode<TimeManager>();
        SetManagerInSlot(kTimeManagerSlot, m_Time);
        AnimationClip::RegisterFieldConversions();
        Animation::InitializeClass();
        CreateLegacyCurveBinder();
    }
    void TearDown() override
    {
        ScriptBehaviourTest::TearDown();
        for (int id : m_Clips)
            if (Object* clip = Object::IDToPointer(id))
                DestroyObjectNow(clip);
        m_Clips.clear();
        Animation::CleanupClass();
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        DestroyObjectNow(m_Time);
    }

    // The time manager's next frame, dt (whose inverse is a whole number) after the last.
    void AdvanceClock(double deltaTime)
    {
        m_Time->SetCaptureFramerate(int(std::lround(1.0 / deltaTime)));
        m_Time->Update();
    }
    // The next frame and the legacy animation manager's update pass of it.
    void NextFrame(double deltaTime = 0.1)
    {
        AdvanceClock(deltaTime);
        GetLegacyAnimationManager()->Update();
    }

    // A clip whose range is [start, stop]: a two-key float curve on an attribute nothing has.
    AnimationClip* MakeClip(const char* name, float start = 0.0f, float stop = 1.0f, int wrapMode = 0)
    {
        auto* clip = CreateObjectFromCode<AnimationClip>();
        m_Clips.push_back(clip->GetInstanceID());
        clip->SetName(name);
        clip->SetWrapMode(wrapMode);
        AddFloatCurve(*clip, "", 4, "m_Unanimated", {{start, 0.0f}, {stop, 1.0f}});
        return clip;
    }
    static void AddFloatCurve(AnimationClip& clip, const char* path, int classID, const char* attribute,
                              std::initializer_list<std::pair<float, float>> keys)
    {
        AddFloatCurve(clip, path, classID, attribute, std::vector<std::pair<float, float>>(keys));
    }
    static void AddFloatCurve(AnimationClip& clip, const char* path, int classID, const char* attribute,
                              const std::vector<std::pair<float, float>>& keys)
    {
        AnimationClip::FloatCurve record;
        record.path = path;
        record.classID = classID;
        record.attribute = attribute;
        for (const auto& key : keys)
            record.curve.AddKey(AnimationCurve::Keyframe(key.first, key.second));
        Linearise(record.curve);
        clip.GetFloatCurves().push_back(record);
        clip.ClipWasModified(false);
    }
    static void AddPositionCurve(AnimationClip& clip, const char* path,
                                 std::initializer_list<std::pair<float, Vector3f>> keys)
    {
        AnimationClip::Vector3Curve record;
        record.path = path;
        for (const auto& key : keys)
            record.curve.AddKey(KeyframeTpl<Vector3f>(key.first, key.second));
        Linearise(record.curve);
        clip.GetPositionCurves().push_back(record);
        clip.ClipWasModified(false);
    }
    // Events calling the probe's TakesInt with the given values, in the order given.
    static void AddEvents(AnimationClip& clip, std::initializer_list<std::pair<float, int>> events)
    {
        for (const auto& entry : events)
        {
            AnimationEvent event;
            event.time = entry.first;
            event.functionName = "TakesInt";
            event.intParameter = entry.second;
            clip.GetEvents().push_back(event);
        }
        clip.ClipWasModified(false);
    }
    // Straight segments between the keys.
    template <class T>
    static void Linearise(AnimationCurveTpl<T>& curve)
    {
        for (int i = 0; i + 1 < curve.GetKeyCount(); ++i)
        {
            auto& a = curve.GetKey(i);
            auto& b = curve.GetKey(i + 1);
            const T slope = (b.value - a.value) * (1.0f / (b.time - a.time));
            a.outSlope = slope;
            b.inSlope = slope;
        }
        if (curve.GetKeyCount() > 0)
        {
            curve.GetKey(0).inSlope = curve.GetKey(0).outSlope;
            curve.GetKey(curve.GetKeyCount() - 1).outSlope = curve.GetKey(curve.GetKeyCount() - 1).inSlope;
        }
        curve.InvalidateCache();
    }

    // A player with the clips on a new active game object, with a probe behaviour beside it.
    Animation* MakePlayer(const char* name, std::initializer_list<AnimationClip*> clips, bool withProbe = true)
    {
        Orrin::GameObject* gameObject = Make(name);
        if (withProbe)
            AddBehaviour(name, ScriptRuntime::ClassOf<Game::LifecycleProbe>(), true, gameObject);
        auto* animation = Add<Animation>(gameObject);
        std::vector<PPtr<AnimationClip>> list;
        for (AnimationClip* clip : clips)
            list.emplace_back(clip);
        animation->SetClips(list);
        if (clips.size() > 0)
            animation->SetClip(*clips.begin());
        return animation;
    }
    // What TakesInt received on the object, in order.
    static std::vector<std::string> Fired(const char* name)
    {
        std::vector<std::string> fired;
        const std::string prefix = std::string(name) + ":TakesInt:";
        for (const std::string& line : BehaviourLog())
            if (line.rfind(prefix, 0) == 0)
                fired.push_back(line.substr(prefix.size()));
        BehaviourLog().clear();
        return fired;
    }

    std::vector<int> m_Clips;
    TimeManager* m_Time = nullptr;
};
