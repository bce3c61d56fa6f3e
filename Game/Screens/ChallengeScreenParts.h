#pragma once

#include <cstdint>

namespace System
{
class String;
}
namespace OrrinEngine
{
class GameObject;
class Transform;
}

// What the challenge screens share: texts, numbers, the front end's controller, and a tile copied from its
// template, named from a pattern with its list index and attached under the grid.

namespace Game
{

class UI;

namespace ChallengeScreenParts
{
System::String* Text(const char* key);
System::String* Decimal(int32_t value);
// Raises a null reference when the scene has no front end.
UI& FrontEnd();
OrrinEngine::GameObject* CopyTile(OrrinEngine::GameObject* original, const char* nameFormat, int32_t index,
                                  OrrinEngine::Transform* grid);
}

}
