#pragma once

#include "Runtime/Core/BaseObject.h"

// Base of game objects, components and named assets; adds nothing to Object.
class EditorExtension : public Object
{
    DECLARE_OBJECT_CLASS(EditorExtension, Object, 18)

    EditorExtension(MemLabelId label, ObjectCreationMode mode);
    ~EditorExtension() override;
};
