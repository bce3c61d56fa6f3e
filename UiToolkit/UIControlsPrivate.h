#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Vector3.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cmath>

// Helpers the toolkit's controls share; not for use outside UiToolkit.

namespace UiToolkit
{

// `field += handler`: the handler joins the multicast delegate.
template <class D>
void AddHandler(D*& field, D* handler)
{
    field = static_cast<D*>(System::Delegate::Combine(field, handler));
}

template <class D>
void RemoveHandler(D*& field, D* handler)
{
    field = static_cast<D*>(System::Delegate::Remove(field, handler));
}

// The object carries a 3D or a 2D collider.
bool HasAnyCollider(OrrinEngine::GameObject* go);

// Whole units, halves away from zero.
inline OrrinEngine::Vector3 RoundXY(OrrinEngine::Vector3 v)
{
    return OrrinEngine::Vector3(std::round(v.x), std::round(v.y), v.z);
}

}

namespace UiToolkit
{

class UIAtlas;
class UISprite;

// A new child of the object carrying a widget T drawn above everything under the object.
template <class T>
T* AddWidgetChild(OrrinEngine::GameObject* parent, System::String* name)
{
    const int32_t depth = DORUTools::CalculateNextDepth(parent);
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = DORUTools::AddChild(parent);
    go->set_name(name);
    T* w = go->template AddComponent<T>().Get();
    w->set_depth(depth);
    return w;
}
// A sprite child: sliced when the atlas sprite has a border.
UISprite* AddSpriteChild(OrrinEngine::GameObject* parent, UIAtlas* atlas, System::String* spriteName);

}
