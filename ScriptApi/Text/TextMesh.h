#pragma once

#include "ScriptApi/Core/Component.h"

namespace System
{
class String;
}

// OrrinEngine.TextMesh: the script face of a text mesh, whose text scripts change.

namespace OrrinEngine
{

class TextMesh : public Component
{
    SCRIPT_CLASS(TextMesh)
public:
    TextMesh() {}

    // Null sets the empty text; an equal text does not rebuild the mesh.
    void set_text(System::String* value);
};

}
