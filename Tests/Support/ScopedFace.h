#pragma once

#include "Game/Shared/FaceSlot.h"

// A face answered by a test's own object for the test's scope; the source it replaced answers again after it.
template <class Face>
class ScopedFace
{
public:
    explicit ScopedFace(Face& face) : m_Previous(Game::FaceSlot<Face>::Installed())
    {
        s_Face = &face;
        Game::FaceSlot<Face>::Install([]() -> Face* { return s_Face; });
    }
    ~ScopedFace()
    {
        Game::FaceSlot<Face>::Install(m_Previous);
        s_Face = nullptr;
    }
    ScopedFace(const ScopedFace&) = delete;
    ScopedFace& operator=(const ScopedFace&) = delete;

private:
    typename Game::FaceSlot<Face>::Source m_Previous;
    static inline Face* s_Face = nullptr;
};
