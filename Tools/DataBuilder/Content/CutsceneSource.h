#pragma once

#include <map>
#include <string>

struct ContentAsset;
class ContentBuildContext;
class TextNode;

// A scene's "cutscenes" list names ".cutscene" sources, each the tree of one sequence written compactly: the
// sequencer's fields, its containers by their affected objects' hierarchy paths, under each its timelines (object
// paths with their keyframes, events, animation tracks of animator states, property records), and the observer's
// cuts. Each source is expanded into the scene's object document (the sequencer's game objects and the data
// objects its timelines hold) before the scene's objects are described, and checked against the scene: every
// hierarchy path names an object, a "!ref /Path:Class" reference a component the object has, an animation clip's
// "Layer.State" a state of the affected object's animator controller, a signal's method one of the receiver's
// scripts declares, an observer's camera a camera. The sources read join the scene's content hash. The answer
// gives the source of each "fields" node the expansion made, so that messages about fields name the cutscene.
std::map<const TextNode*, std::string> ExpandSceneCutscenes(ContentAsset& asset, ContentBuildContext& context);
