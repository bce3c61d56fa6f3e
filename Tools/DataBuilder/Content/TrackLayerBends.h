#pragma once

#include <string>
#include <vector>

namespace Game
{
class TrackBase;
class TrackLayer;
}
namespace OrrinEngine
{
class GameObject;
class Transform;
}

// A layer's deformable objects bent onto a dynamic piece it was built on, the way the layer bends its objects onto
// a piece (TrackLayer::DeformObject): its whole length laid along the piece's built alignment with the layer's fill
// mode, each object's own placement check deciding whether it must fit. A deformable that does not fit is refused,
// and so is one whose bent meshes do not lie where its view, built on the same piece (under builtGroup, named
// after the record), bends its model for the run, or whose bent collisions do not stand where the view places
// them. Nothing for a piece that is not dynamic; the bent copies go again.
std::vector<std::string> CheckDeformablesBentOntoPiece(Game::TrackBase* piece, Game::TrackLayer* layer,
                                                       OrrinEngine::Transform* builtGroup);

// Destroys root and the bent copies under it with their meshes, here at once: the build has no frames in which the
// copies' mesh destroyers would release them later.
void DestroyBentCopies(OrrinEngine::GameObject* root);
