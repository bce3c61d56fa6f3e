#pragma once

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// The ear: hands its game object's position, velocity and orientation to the kit's one 3D listener, and puts
// the filters of its game object on the path of every source that does not bypass listener effects.
class AudioListener : public AudioBehaviour
{
    DECLARE_OBJECT_CLASS(AudioListener, AudioBehaviour, 81)
    DECLARE_TRANSFER_FUNCTIONS()

    AudioListener(MemLabelId label, ObjectCreationMode mode);
    ~AudioListener() override;

    static void InitializeClass();

    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void ApplyFilters();
    void Cleanup();
    void DidAddComponent();

    const Vector3f& GetPosition() const { return m_LastPosition; }
    int GetUpdateMode() const { return m_UpdateMode; }
    AudioListNode<AudioListener>& GetListenerNode() { return m_Node; }

private:
    void DoUpdate();

    Vector3f m_LastPosition = Vector3f::zero;
    int m_UpdateMode = 0;
    AudioListNode<AudioListener> m_Node;
};
