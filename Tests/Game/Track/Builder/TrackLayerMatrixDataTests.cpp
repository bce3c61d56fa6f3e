#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Track/Builder/TrackLayerMatrixData.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <string>

// The authored layer-to-piece table: an edit that leaves a row short of a cell shifts every later column onto
// the wrong set of pieces.

namespace
{
using Game::TrackLayerMatrixData;
using TrackLayerMatrixDataTest = GameSceneTest;

Game::TrackSetEntry* MatrixSet(const char* name, std::initializer_list<const char*> tracks)
{
    auto* set = ScriptRuntime::New<Game::TrackSetEntry>();
    set->name = System::String::New(name);
    for (const char* track : tracks)
        set->tracks->Add(System::String::New(track));
    return set;
}

std::string MatrixCells(Game::LayerEntry* row)
{
    std::string cells;
    for (int32_t i = 0; i < row->enabled->get_Count(); ++i)
        cells += row->enabled->get_Item(i) ? '1' : '0';
    return cells;
}

std::string MatrixTracks(TrackLayerMatrixData::TrackList* tracks)
{
    std::string joined;
    for (int32_t i = 0; i < tracks->get_Count(); ++i)
        joined += ScriptRuntime::ToUtf8(tracks->get_Item(i)) + " ";
    return joined;
}
}

// Inserts and swaps move every row's cells with their sets; an ignored row has no tracks; repeats are kept.
TEST_F(TrackLayerMatrixDataTest, EditsKeepRowsInStepWithSets)
{
    auto* matrix = Add<TrackLayerMatrixData>("Matrix");
    matrix->AddTrackSet(MatrixSet("Short", {"S20", "S30"}));
    matrix->AddTrackSet(MatrixSet("Long", {"S60"}));
    matrix->AddLayer(System::String::New("Layers/A"));
    matrix->AddLayer(System::String::New("Layers/B"));
    Game::LayerEntry* a = matrix->layers->get_Item(0);
    Game::LayerEntry* b = matrix->layers->get_Item(1);
    a->enabled->set_Item(0, true);
    b->enabled->set_Item(1, true);

    matrix->InsertTrackSet(0, MatrixSet("All", {"S20", "S60"}));
    EXPECT_EQ(MatrixCells(a), "010");
    EXPECT_EQ(MatrixCells(b), "001");
    matrix->SwapTrackSet(0, 2);
    EXPECT_EQ(MatrixCells(a), "010");
    EXPECT_EQ(MatrixCells(b), "100");
    a->enabled->set_Item(2, true);
    EXPECT_EQ(MatrixTracks(matrix->GetTracksForLayer(System::String::New("Layers/A"))), "S20 S30 S20 S60 ");
    b->ignoreLayer = true;
    EXPECT_EQ(matrix->GetTracksForAllLayers()->get_Item(System::String::New("Layers/B"))->get_Count(), 0);
    matrix->RemoveTrackSet(1);
    EXPECT_EQ(MatrixCells(a), "01");
    EXPECT_NO_THROW(matrix->ValidateEntryCount());

    // The lookup was built above: a later row is not found.
    matrix->AddLayer(System::String::New("Layers/C"));
    EXPECT_EQ(matrix->FindLayerEntry(System::String::New("Layers/C")), nullptr);
    EXPECT_EQ(matrix->GetTracksForLayer(System::String::New("Layers/None"))->get_Count(), 0);
}

// A row with the wrong number of cells is refused with the count of each; a table without rows passes.
TEST_F(TrackLayerMatrixDataTest, ValidationRefusesRowsOutOfStep)
{
    auto* matrix = Add<TrackLayerMatrixData>("Matrix");
    EXPECT_EQ(RaisedMessage([&] { matrix->RunValidation(); }), "(nothing raised)");
    matrix->AddTrackSet(MatrixSet("Short", {"S20"}));
    matrix->AddLayer(System::String::New("Layers/A"));
    matrix->layers->get_Item(0)->enabled->Add(true);
    EXPECT_EQ(RaisedMessage([&] { matrix->RunValidation(); }),
              "Track Set number(1) does not match Layer entry information (2)! Has SVN been merged? You will need to "
              "revert any merge, and re-apply your changes.");

    auto* twice = Add<TrackLayerMatrixData>("Twice");
    twice->AddLayer(System::String::New("Layers/A"));
    twice->AddLayer(System::String::New("Layers/A"));
    EXPECT_NE(RaisedMessage([&] { twice->FindLayerEntry(System::String::New("Layers/A")); }), "(nothing raised)");
}
