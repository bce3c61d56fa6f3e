#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Texture2D;
}

// Camera settings for preview snapshots of its object, read by scene data and tools. At run time it only tags
// its object so that player builds leave it out.

namespace UiToolkit
{

class UISnapshotPoint : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UISnapshotPoint)
public:
    UISnapshotPoint() {}

    void Start();

    bool isOrthographic = true;
    float nearClip = -100.0f;
    float farClip = 100.0f;
    int32_t fieldOfView = 35;
    float orthoSize = 30.0f;
    OrrinEngine::Texture2D* thumbnail = nullptr;
};

}
