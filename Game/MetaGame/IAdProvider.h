#pragma once

#include "Game/MetaGame/GrumAdverts.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <cstdint>
#include <string>

// What the ad mediation asks of every ad network's wrapper: its name, whether an ad of a kind is ready, showing
// one with a callback for the outcome, and an on/off switch.

namespace Game
{

#define GRUM_ENUM_AdType(ENTRY) \
    ENTRY(INTERSTITIAL, 0) \
    ENTRY(REWARDED_VIDEO, 1) \
    ENTRY(OFFERWALL, 2)
enum class AdType : int32_t
{
    GRUM_ENUM_AdType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AdType);

struct IAdProvider
{
    SCRIPT_INTERFACE(IAdProvider)
    System::String* getName();
    // False whenever the wrapper is switched off.
    bool isAvailable(AdType type);
    // An ad that cannot be shown is answered NotReady at once; the callback may be null.
    void showAd(AdType type, AdCallback* callback);
    bool isEnabled();
    void setEnabled(bool enabled);
};

void LogAdWrapper(const std::string& line);

// The one wrapper of a network, made on first use on an object named `objectName` under `parent`, and set up
// once with `inputs`. `logged` writes the creation to the engine log (every wrapper but AdMob's does).
template <class T, class... Inputs>
T* GetOrCreateAdWrapper(const char* className, const char* objectName, bool logged, OrrinEngine::Transform* parent,
                        Inputs... inputs)
{
    if (T* existing = T::get_Instance(); OrrinEngine::Object::op_Implicit(existing))
        return existing;
    if (logged)
        LogAdWrapper(std::string("ZEBT - GetOrCreate ") + className);
    ScriptRuntime::Ref<OrrinEngine::GameObject> host =
        ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New(objectName));
    ScriptRuntime::Ref<T> wrapper = host->AddComponent<T>();
    wrapper->Init(inputs...);
    host->get_transform()->set_parent(parent);
    if (logged)
        LogAdWrapper(std::string("ZEBT - GetOrCreate ") + className + " Complete");
    return wrapper.Get();
}

// Whether an ad of `type` can be shown, given what the wrapper holds of each kind; the offer wall never can.
inline bool AdKindReady(bool enabled, AdType type, bool interstitialReady, bool videoReady)
{
    return enabled && (type == AdType::INTERSTITIAL ? interstitialReady : type == AdType::REWARDED_VIDEO && videoReady);
}

// A show request the wrapper cannot serve: NotReady, and the network is not asked.
inline void AnswerNotReady(AdCallback* callback)
{
    if (callback)
        callback->Invoke(AdDisplayResult::NotReady);
}

// The local provider answers on the run loop, after the wrapper may have gone: the wrapper, or null.
template <class T>
T* LiveAdWrapper(T* wrapper)
{
    return T::get_Instance() == wrapper && OrrinEngine::Object::op_Implicit(wrapper) ? wrapper : nullptr;
}

}
