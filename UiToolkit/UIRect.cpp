#include "UiToolkit/UIRect.h"

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

OrrinEngine::GameObject* UIRect::get_cachedGameObject()
{
    if (!OrrinEngine::Object::op_Implicit(mGo.Get()))
        mGo = get_gameObject();
    return mGo.Get();
}

OrrinEngine::Transform* UIRect::get_cachedTransform()
{
    if (!OrrinEngine::Object::op_Implicit(mTrans.Get()))
        mTrans = get_transform();
    return mTrans.Get();
}

void UIRect::Start()
{
    mStarted = true;
    OnInit();
    OnStart();
}

void UIRect::OnEnable()
{
    if (mStarted)
        OnInit();
}

void UIRect::Update()
{
    OnUpdate();
}

void UIRect::OnInit()
{
    ScriptRuntime::CallVirtual<&UIRect::BaseOnInit>(reinterpret_cast<System::Object*>(this));
}

void UIRect::OnStart()
{
    ScriptRuntime::CallVirtual<&UIRect::BaseOnStart>(reinterpret_cast<System::Object*>(this));
}

void UIRect::OnUpdate()
{
    ScriptRuntime::CallVirtual<&UIRect::BaseOnUpdate>(reinterpret_cast<System::Object*>(this));
}

}

SCRIPT_DEFINE_ABSTRACT_CLASS(UiToolkit::UIRect, OrrinEngine::ScriptBehaviour, "", "UIRect", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(mGo, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mTrans, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mChanged, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mStarted, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(finalAlpha, kFieldPublic | kFieldNotSerialized);
    SCRIPT_METHOD(get_cachedGameObject);
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_isAnchored);
    builder.Virtual<&UiToolkit::UIRect::BaseOnInit>("OnInit", kMethodFamily);
    builder.Virtual<&UiToolkit::UIRect::BaseOnStart>("OnStart", kMethodFamily);
    builder.Virtual<&UiToolkit::UIRect::BaseOnUpdate>("OnUpdate", kMethodFamily);
}
