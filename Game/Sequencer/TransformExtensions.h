#pragma once

namespace System
{
class String;
}
namespace OrrinEngine
{
class GameObject;
class Transform;
}

// Scene-object helpers of the sequencer kit.

namespace RevuRizad
{

class TransformExtensions
{
public:
    // "/" and each name from the root down: Hero under the root World gives "/World/Hero", the form in which
    // sequences find their objects again.
    static System::String* GetFullHierarchyPath(OrrinEngine::Transform* transform);
};

class CsGameObjectUtils
{
public:
    static void ToggleObjectActive(OrrinEngine::GameObject* GO);
    static bool IsObjectActive(OrrinEngine::GameObject* GO);
    static void SetObjectActive(OrrinEngine::GameObject* GO, bool active);
};

}
