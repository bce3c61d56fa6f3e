#pragma once

#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "UiToolkit/UITweener.h"

namespace OrrinEngine
{
class Transform;
}

// Moves, turns and scales its object from one transform's pose to another's (from its own first pose when
// `from` is empty), and can parent it to the end transform when it finishes.

namespace UiToolkit
{

class TweenTransform : public UITweener
{
    SCRIPT_CLASS(TweenTransform)
public:
    TweenTransform() {}

    void TransformOnUpdate(float factor, bool isFinished);

    static TweenTransform* Begin(OrrinEngine::GameObject* go, float duration, OrrinEngine::Transform* to)
    {
        return Begin(go, duration, nullptr, to);
    }
    static TweenTransform* Begin(OrrinEngine::GameObject* go, float duration, OrrinEngine::Transform* from,
                                 OrrinEngine::Transform* to);

    OrrinEngine::Transform* from = nullptr;
    OrrinEngine::Transform* to = nullptr;
    bool parentWhenFinished = false;
    OrrinEngine::Transform* mTrans = nullptr;
    OrrinEngine::Vector3 mPos;
    OrrinEngine::Quaternion mRot;
    OrrinEngine::Vector3 mScale;
};

}
