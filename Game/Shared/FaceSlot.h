#pragma once

// How a lower folder reaches an object of an upper one without including it. The lower folder owns the face (a
// small interface of what it asks); the upper folder installs, when the program starts, a source that answers the
// face while its object holds its singleton slot (from its Awake to its OnDestroy) and null otherwise, so the face
// is there exactly while the object is. Readers check for null.

namespace Game
{

template <class Face>
class FaceSlot
{
public:
    using Source = Face* (*)();

    static Face* Get() { return s_Source ? s_Source() : nullptr; }
    static void Install(Source source) { s_Source = source; }
    static Source Installed() { return s_Source; }

private:
    static inline Source s_Source = nullptr;
};

}
