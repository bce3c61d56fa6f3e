/*
 * Registers the class and passes the memory label to Object, adding no state.
 */
#include "Runtime/Core/EditorExtension.h"

#include "Runtime/Core/ClassRegistry.h"

IMPLEMENT_OBJECT_CLASS(EditorExtension)

EditorExtension::EditorExtension(MemLabelId label, ObjectCreationMode)
    : Object(label)
{
}

EditorExtension::~EditorExtension() = default;
