#pragma once

#include "Runtime/Core/Component.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// The component of tree prefabs: before a camera draws the game object's mesh renderer it gives the renderer the
// wind of every wind zone over its bounds, in the tree's own space, as "_Wind".
class Tree : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(Tree, Orrin::Component, 193)
    DECLARE_TRANSFER_FUNCTIONS()

    Tree(MemLabelId label, ObjectCreationMode mode);
    ~Tree() override;

    static void InitializeClass();

    // Replaces the renderer's custom properties with "_Wind".
    void UpdateWind();
};
