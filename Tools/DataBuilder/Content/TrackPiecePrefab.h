#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Tools/DataBuilder/Content/TrackPieceGuides.h"

// The object source of a track piece's prefab, as the object source importer reads it:
// - the piece, `stem`: its StaticTrack (categories, empty layer lists, its reference and its "Connection Points"
//   with one input and one output), the board mesh and a box collider of `board`, on layer 10;
// - its reference, `stem` + " Reference": a StaticTrackRef with its guide strips under "SplineGuides/Alignment"
//   and "SplineGuides/Lanes", the splines made from them (TrackPieceGuides.h) under "Splines/Alignment" and
//   "Splines/Lane Splines", their control points "CP000", "CP001", ..., and its "Connection Points" naming the
//   first and last control points of every spline;
// - the mesh, `stem` + " Board", and the guides' meshes, which the importer adds after them (the piece stays the
//   prefab's main object).
// Object paths cannot hold ':', which the splines' names do ("Align I:A O:A"): renames pairs each such
// object's path with the name the importer gives it once the objects exist.
struct TrackPiecePrefab
{
    std::string text;
    std::string meshPath;
    std::vector<std::pair<std::string, std::string>> renames;
    // Each guide's mesh path and strip; each spline's object path and what it is described with until the
    // reference makes it from its guide.
    std::vector<std::pair<std::string, TrackGuideStrip>> guides;
    std::vector<std::pair<std::string, TrackGuideSpline>> splines;
    std::string referencePath;
    // The object paths of a bent board's edge posts, placed when the piece is filled.
    std::vector<std::string> posts;
};

// References within the prefab name its asset by assetPath.
TrackPiecePrefab MakeTrackPiecePrefab(const TrackPieceSource& piece, const std::vector<TrackGuideSpline>& splines,
                                      const std::string& assetPath, const std::string& stem, const AABB& board);
