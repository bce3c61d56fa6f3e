/*
 * Builds a tiny track builder from hand-made parts, runs requests through the queue constructor
 * and reads the resulting queue back. The fixture supplies three tracks with pools, a lane item
 * and a boost matrix and, for each of two contexts, base mesh and decoration matrices, few enough
 * that the answer to a request can be worked out by hand. A request is a struct of defaults that
 * Enqueue spreads over the long argument list with a fixed random seed. Enqueue does not empty the
 * shared queue, so a test sending several requests clears it between them. The last test checks
 * only the text of a rejection list.
 */
#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Builder/TrackLayerMatrix.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Builder/TrackNodePool.h"
#include "Game/Track/Endless/QueueConstructor.h"
#include "Game/Track/Endless/TrackQueue.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"
#include "Tests/Support/LogCapture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// The queue constructor chooses every piece of every run and the four layers on it: a filter that tests any bit
// where it should test all, a turn that repeats one layer, a base mesh shared across tracks or a report that does
// not come would each change what the hero meets without failing a run.

namespace
{
using Game::LayerCategory;
using Game::LayerType;
using Game::TrackCategory;
using System::String;

// Tracks: A and B are 30 m random pieces, C a 20 m start piece.
struct QueueTrack
{
    // The path ties a track together: its pool, its piece in m_Pieces and the track lists of the
    // layers must use the same text.
    const char* path;
    float length;
    TrackCategory categories;
};
const QueueTrack kQueueTracks[] = {
    {"Track/A.prefab", 30.0f, TrackCategory::Random},
    {"Track/B.prefab", 30.0f, TrackCategory::Random},
    {"Track/C.prefab", 20.0f, TrackCategory::Start},
};

// One layer of a matrix: its path, categories, difficulty, the tracks it fits and the themes it stays out of.
struct QueueLayer
{
    const char* path;
    LayerCategory categories;
    float difficulty;
    // Each path must come from kQueueTracks. Any other would make m_Pieces insert and hand out a
    // null piece, and its cache would get no length.
    std::vector<const char*> tracks;
    // "Mines" keeps a layer out of the context Core.Mines and leaves it in under Core.
    std::vector<const char*> excludeThemes;
};

// One request; every field not named asks for nothing.
struct QueueRequest
{
    // -1 leaves the length open, while 0 is a real target, met before the first piece. Every
    // request below sets either this or targetCount.
    float targetLength = -1.0f;
    int32_t targetCount = -1;
    // Decorations and boost layers need no bit here: with this default the queued items still
    // carry Deco/All and Boost/Sky.
    LayerType layers = LayerType::LaneItems | LayerType::BaseMeshes;
    LayerCategory laneRequire = LayerCategory::None;
    LayerCategory laneExclude = LayerCategory::None;
    LayerCategory baseRequire = LayerCategory::None;
    TrackCategory trackRequire = TrackCategory{};
    const char* lanePath = nullptr;
    Game::ErrorReport reporting = Game::ErrorReport::Any;
    // Must be one of the two contexts SetUp registers, since m_Contexts answers an unknown name
    // with null.
    const char* context = "Core";
};

class QueueConstructorTest : public TrackPieceTest
{
protected:
    // The tracks come first because Matrix takes their pieces from m_Pieces by path; built
    // earlier, the layers would be given null pieces.
    void SetUp() override
    {
        TrackPieceTest::SetUp();
        m_Builder = InstanceOf<Game::TrackBuilder>(
            AddInactive("Builder", ScriptRuntime::ClassOf<Game::TrackBuilder>()));
        m_Builder->trackPoolsDict = ScriptRuntime::New<Game::TrackBuilder::PoolMap>();
        for (const QueueTrack& track : kQueueTracks)
        {
            Game::StaticTrack* piece = Keep(Game::StaticTrack::Create());
            piece->categories = track.categories;
            m_Pieces[track.path] = piece;
            auto* pool = InstanceOf<Game::TrackNodePool>(
                AddInactive(track.path, ScriptRuntime::ClassOf<Game::TrackNodePool>()));
            // The pool and the layer caches filled in Matrix get the same length, so the expected
            // totals hold whichever of the two is read.
            pool->approxTrackLength = track.length;
            m_Builder->trackPoolsDict->Add(String::New(track.path), pool);
        }
        // One category picks a known set: DuckJump gives only Barrier, Trains only Train, Grind
        // only NoMines, and SetPiece two layers, of which one is also Tutorial. Track C is reached
        // by NoMines alone, so excluding Grind also takes C out of a lane item request.
        m_Builder->laneItemMatrix = Matrix("Lane Items",
                                           {{"Lanes/Barrier", LayerCategory::DuckJump, 0.5f, {"Track/A.prefab", "Track/B.prefab"}, {}},
                                            {"Lanes/Train", LayerCategory::Trains, 0.5f, {"Track/A.prefab"}, {}},
                                            {"Lanes/SetPiece", LayerCategory::SetPiece, 0.5f, {"Track/B.prefab"}, {}},
                                            {"Lanes/SetTutorial", LayerCategory::SetPiece | LayerCategory::Tutorial, 0.5f,
                                             {"Track/A.prefab"}, {}},
                                            {"Lanes/Hard", LayerCategory::Chicanes, 0.9f, {"Track/A.prefab"}, {}},
                                            {"Lanes/NoMines", LayerCategory::Grind, 0.5f, {"Track/C.prefab"}, {"Mines"}}});
        m_Builder->boostLayerMatrix = Matrix("Boost", {{"Boost/Sky", LayerCategory::None, 0.0f,
                                                        {"Track/A.prefab", "Track/B.prefab", "Track/C.prefab"}, {}}});
        m_Builder->themedLayerMatrices = ScriptRuntime::New<Game::TrackBuilder::ThemedMatrices>();
        // Both contexts get equal but separate matrices, so a difference between their results
        // comes from excludeThemes.
        for (const char* context : {"Core", "Core.Mines"})
        {
            auto* themed = ScriptRuntime::New<Game::ThemedLayerMatrices>();
            themed->theme = ScriptRuntime::New<Game::Context>(String::New(context));
            // Three base meshes on A, one on B and C, one of them out of the Mines.
            themed->baseMesh = Matrix("Base Meshes",
                                      {{"Base/A1", LayerCategory::None, 0.0f, {"Track/A.prefab"}, {}},
                                       {"Base/A2", LayerCategory::None, 0.0f, {"Track/A.prefab"}, {}},
                                       {"Base/A3", LayerCategory::None, 0.0f, {"Track/A.prefab"}, {}},
                                       {"Base/B", LayerCategory::None, 0.0f, {"Track/B.prefab"}, {}},
                                       {"Base/C", LayerCategory::SetPiece, 0.0f, {"Track/C.prefab"}, {"Mines"}}});
            themed->decorations = Matrix("Decorations", {{"Deco/All", LayerCategory::None, 0.0f,
                                                          {"Track/A.prefab", "Track/B.prefab", "Track/C.prefab"}, {}}});
            m_Contexts[context] = themed->theme;
            m_Builder->themedLayerMatrices->Add(themed->theme, themed);
        }
        m_Constructor = ScriptRuntime::New<Game::QueueConstructor>(512);
        // The largest case puts 1001 items in this queue, fewer than the 1200 given here.
        m_Queue = ScriptRuntime::New<Game::TrackQueue>(1200);
    }

    // Makes one meta per entry in the order given, so an entry's index is also its index in
    // layerMeta; the rejection test relies on that.
    Game::TrackLayerMatrix* Matrix(const char* name, const std::vector<QueueLayer>& layers)
    {
        auto* matrix = Add<Game::TrackLayerMatrix>(name);
        matrix->layerMeta = ScriptRuntime::New<Game::TrackLayerMatrix::MetaList>();
        for (const QueueLayer& entry : layers)
        {
            auto* layer = Add<Game::TrackLayer>(entry.path);
            layer->AddConfiguration(String::New("All"), -1);
            layer->categoryFlags = entry.categories;
            layer->difficultyRating = entry.difficulty;
            layer->excludeThemes = ScriptRuntime::ArrayOf<String*>::New(int32_t(entry.excludeThemes.size()));
            for (size_t i = 0; i < entry.excludeThemes.size(); ++i)
                (*layer->excludeThemes)[int32_t(i)] = String::New(entry.excludeThemes[i]);
            auto* meta = ScriptRuntime::New<Game::TrackLayerMeta>();
            meta->Initialise(String::New(entry.path), layer, Game::DecorationLevel::Good,
                             ScriptRuntime::New<System::Random>(1));
            for (const char* track : entry.tracks)
            {
                // AddTrack has to come first: the length below is written into the cache found
                // under this path.
                meta->AddTrack(String::New(track), m_Pieces[track], m_Pieces[track]);
                // Paths are compared as text, because both sides are char pointers and two equal
                // literals need not share an address.
                for (const QueueTrack& known : kQueueTracks)
                    if (std::string(known.path) == track)
                        meta->trackLayerCaches->get_Item(String::New(track))->trackLength = known.length;
            }
            matrix->layerMeta->Add(meta);
        }
        return matrix;
    }

    // Returns the length the constructor answers with; the number of pieces comes back in m_Added,
    // reset here so that it counts this call alone. A new generator with the same seed gives the
    // same random numbers whatever ran before. Filters without a field in the request are passed
    // as none.
    float Enqueue(const QueueRequest& r, int32_t seed = 3)
    {
        m_Added = 0;
        auto* random = ScriptRuntime::New<System::Random>(seed);
        return m_Constructor->EnqueueTracks(
            m_Queue, m_Added, random, m_Builder, m_Contexts[r.context], 0.0f, 0.8f, r.targetLength, r.targetCount,
            r.trackRequire, TrackCategory{}, r.layers, r.laneRequire, r.laneExclude, r.baseRequire, LayerCategory::None,
            LayerCategory::None, LayerCategory::None, LayerCategory::None, LayerCategory::None,
            r.lanePath != nullptr ? String::New(r.lanePath) : nullptr, nullptr, r.reporting);
    }

public:
    // Public because the checks call it through a QueueConstructorTest reference: a test body is a
    // derived class, and C++ lets it reach protected members only through its own type. A null
    // string reads as "-", which tells a missing layer from an empty path.
    std::string Field(int32_t i, System::String* Game::TrackQueueItem::*field)
    {
        System::String* value = m_Queue->get_Item(i)->*field;
        return value != nullptr ? ScriptRuntime::ToUtf8(value) : std::string("-");
    }

protected:
    Game::TrackBuilder* m_Builder = nullptr;
    Game::QueueConstructor* m_Constructor = nullptr;
    Game::TrackQueue* m_Queue = nullptr;
    int32_t m_Added = 0;
    std::map<std::string, Game::StaticTrack*> m_Pieces;
    std::map<std::string, Game::Context*> m_Contexts;
};

using Item = Game::TrackQueueItem;

// Counts the lines that begin with start: rfind from position 0 can match only there. A prefix is
// enough because details such as the target length follow a report's fixed words.
int32_t QueueCount(const std::vector<std::string>& lines, const std::string& start)
{
    int32_t count = 0;
    for (const std::string& line : lines)
        count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}
} // namespace

// Each request against the same small matrices: what is pushed, its length, and which report (if any) is logged
// how often. The lane-item filter wants every required category, the availability step any one, so a request the
// second lets through can still find no layer in the first (report B) or no base mesh (report D).
TEST_F(QueueConstructorTest, RequestsPushWhatTheirFiltersAllow)
{
    const char* const kReportA = "No track and layer combinations available for TrackQueue specifications.";
    const char* const kReportB = "No LaneItem layer & Track combo matched requirements.";
    const char* const kReportC = "Track QueueConstructor had to repeat laneItem layers to fill length:";
    const char* const kReportD = "No BaseMeshes layer & Track combination fits requirements.";
    const char* const kBreakout = "[TrackBuilder] Breakout:1002";
    struct Case
    {
        const char* what;
        QueueRequest request;
        int32_t pushed;
        float length;
        // Null demands an empty error log. Otherwise the lines starting with this text must number
        // exactly reports, and other errors are not looked at.
        const char* report;
        int32_t reports;
        // What the pushed items must show, beyond their number.
        std::function<void(QueueConstructorTest&)> check;
    };
    auto lanes = [](std::vector<const char*> expected) {
        // The list is captured by value because the check runs long after this call has returned
        // and its parameter is gone.
        return [expected](QueueConstructorTest& t) {
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(t.Field(int32_t(i), &Item::laneitem), expected[i]) << i;
        };
    };
    // Only Barrier is DuckJump, and it fits A and B, both 30 m, so five pieces make 150 m
    // whichever track is drawn. The four uses after the first are repeats, hence 4 reports.
    QueueRequest oneLayer;
    oneLayer.targetCount = 5;
    oneLayer.laneRequire = LayerCategory::DuckJump;
    // All six lane paths begin with this text, so it removes no layer and the categories decide.
    oneLayer.lanePath = "Lanes/";
    QueueRequest cycling = oneLayer;
    cycling.laneRequire = LayerCategory::None;
    // Removes four of the six layers and leaves Barrier and Train. Over five pieces the turn
    // restarts at the third and the fifth, which gives 2 reports.
    cycling.laneExclude = LayerCategory::SetPiece | LayerCategory::Chicanes | LayerCategory::Grind;
    QueueRequest anyBitOnly;
    anyBitOnly.targetCount = 1;
    // SetPiece and SetTutorial have the first bit and Hard has the second, but no layer has both.
    anyBitOnly.laneRequire = LayerCategory::SetPiece | LayerCategory::Chicanes;
    QueueRequest allBits = anyBitOnly;
    allBits.laneRequire = LayerCategory::SetPiece | LayerCategory::Tutorial;
    QueueRequest noLayer;
    noLayer.targetCount = 1;
    noLayer.laneRequire = LayerCategory::StartingTrack;
    QueueRequest baseAnyBit;
    baseAnyBit.targetCount = 1;
    baseAnyBit.laneRequire = LayerCategory::Grind;
    baseAnyBit.baseRequire = LayerCategory::SetPiece | LayerCategory::Tutorial;
    // Grind and Start both lead to C, whose single base mesh is SetPiece but not Tutorial. The
    // item is pushed all the same, without a base mesh, and its 20 m do not show in the returned
    // length of 0.
    baseAnyBit.trackRequire = TrackCategory::Start;
    QueueRequest minesBase = baseAnyBit;
    minesBase.baseRequire = LayerCategory::None;
    minesBase.context = "Core.Mines";
    QueueRequest byLength;
    // Train fits A alone: one piece of 30 m is short of 50, so a second follows and the total is
    // 60. That second use is the one repeat reported.
    byLength.targetLength = 50.0f;
    byLength.laneRequire = LayerCategory::Trains;
    QueueRequest zeroLength = byLength;
    zeroLength.targetLength = 0.0f;
    QueueRequest breakout;
    // Above the 1001 pieces at which the constructor gives up; 1001 times 30 m is the expected
    // 30030.
    breakout.targetCount = 1100;
    breakout.laneRequire = LayerCategory::Trains;
    // Silences the repeat report, which would otherwise come for the pieces after the first. The
    // breakout message is logged even so.
    breakout.reporting = Game::ErrorReport::NoTracksAvailable;
    QueueRequest baseOnly;
    baseOnly.targetCount = 4;
    baseOnly.layers = LayerType::BaseMeshes;
    // C is the only Start track, so four pieces make 80 m. Base/C is used four times without a
    // report, unlike a repeated lane item.
    baseOnly.trackRequire = TrackCategory::Start;

    const Case cases[] = {
        {"a single accepted layer repeats, reported at every piece after the first", oneLayer, 5, 150.0f,
         kReportC, 4, lanes({"Lanes/Barrier", "Lanes/Barrier", "Lanes/Barrier", "Lanes/Barrier", "Lanes/Barrier"})},
        {"two accepted layers are used in turn, a repeat reported each time the turn starts again", cycling, 5, 150.0f,
         kReportC, 2,
         [](QueueConstructorTest& t) {
             // Which layer leads is left to the draw; the first two must differ and the later
             // items must keep their order.
             EXPECT_NE(t.Field(0, &Item::laneitem), t.Field(1, &Item::laneitem));
             for (int32_t i = 2; i < 5; ++i)
                 EXPECT_EQ(t.Field(i, &Item::laneitem), t.Field(i % 2, &Item::laneitem)) << i;
         }},
        {"a layer with one of two required categories is available but not accepted (report B)", anyBitOnly, 0, 0.0f,
         kReportB, 1, nullptr},
        {"a layer with both required categories is accepted", allBits, 1, 30.0f, nullptr, 0,
         lanes({"Lanes/SetTutorial"})},
        {"no layer has the category, so no track is available (report A)", noLayer, 0, 0.0f, kReportA, 1, nullptr},
        {"the only base mesh of the track lacks a required category (report D)", baseAnyBit, 1, 0.0f, kReportD, 1,
         [](QueueConstructorTest& t) { EXPECT_EQ(t.Field(0, &Item::baseMesh), "-"); }},
        {"a lane layer kept out of the Mines is available there but not accepted (report B)", minesBase, 0, 0.0f,
         kReportB, 1, nullptr},
        {"a target length is reached only after the piece that passes it", byLength, 2, 60.0f,
         "Track QueueConstructor had to repeat laneItem layers to fill length:50 meters or track count:-1.", 1,
         lanes({"Lanes/Train", "Lanes/Train"})},
        {"a target length of 0 pushes nothing", zeroLength, 0, 0.0f, nullptr, 0, nullptr},
        {"a request that would never end breaks out after 1001 pieces", breakout, 1001, 30030.0f, kBreakout, 1, nullptr},
        {"base-mesh-only pieces come from the pools of the available tracks", baseOnly, 4, 80.0f, nullptr, 0,
         [](QueueConstructorTest& t) {
             for (int32_t i = 0; i < 4; ++i)
             {
                 EXPECT_EQ(t.Field(i, &Item::trackPrefabPath), "Track/C.prefab");
                 EXPECT_EQ(t.Field(i, &Item::laneitem), "-");
                 EXPECT_EQ(t.Field(i, &Item::baseMesh), "Base/C");
             }
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The queue and the constructor serve all cases, so the previous items must go before the
        // new ones are counted.
        m_Queue->Clear();
        LogCapture log;
        const float length = Enqueue(c.request);
        const std::vector<std::string> errors = log.Errors();
        EXPECT_EQ(m_Queue->get_count(), c.pushed);
        EXPECT_FLOAT_EQ(length, c.length);
        if (c.report == nullptr)
            EXPECT_EQ(errors, std::vector<std::string>());
        else
            EXPECT_EQ(QueueCount(errors, c.report), c.reports) << testing::PrintToString(errors);
        // Checks read items by index, so they are skipped when fewer were pushed than expected;
        // the count has already failed by then.
        if (c.check && m_Queue->get_count() >= c.pushed)
            c.check(*this);
    }
}

// Pieces on one track take its base meshes in a shuffled turn, and a piece on another track starts that track's
// own turn; every piece gets the decoration and boost layer its track offers.
TEST_F(QueueConstructorTest, BaseMeshesCycleForEachTrack)
{
    QueueRequest request;
    request.targetCount = 6;
    // Leaves Barrier, which fits A and B, and Train, which fits only A. Taken in turn over six
    // pieces, Train comes up three times, so A has at least three pieces and shows its whole turn
    // of base meshes.
    request.laneExclude = LayerCategory::SetPiece | LayerCategory::Chicanes | LayerCategory::Grind;
    // Two lane layers over six pieces must repeat; reporting that would break the check for an
    // empty log at the end.
    request.reporting = Game::ErrorReport::NoTracksAvailable;
    LogCapture log;
    Enqueue(request);
    ASSERT_EQ(m_Queue->get_count(), 6);
    EXPECT_EQ(m_Added, 6);
    std::map<std::string, std::vector<std::string>> byTrack;
    for (int32_t i = 0; i < 6; ++i)
    {
        byTrack[Field(i, &Item::trackPrefabPath)].push_back(Field(i, &Item::baseMesh));
        EXPECT_EQ(Field(i, &Item::decoration), "Deco/All");
        EXPECT_EQ(Field(i, &Item::boostLayer), "Boost/Sky");
    }
    for (const auto& [track, meshes] : byTrack)
    {
        SCOPED_TRACE(track);
        // A has three base meshes and B one. C cannot appear, since its only lane layer is Grind.
        const size_t turn = track == "Track/A.prefab" ? 3 : 1;
        for (size_t i = 0; i < meshes.size(); ++i)
        {
            EXPECT_EQ(meshes[i].rfind(track == "Track/A.prefab" ? "Base/A" : "Base/B", 0), 0u) << meshes[i];
            // With a turn of 3, the fifth mesh must equal the second, as 4 % 3 is 1.
            EXPECT_EQ(meshes[i], meshes[i % turn]) << i;
            // Only the first turn is searched for duplicates, since later meshes are meant to
            // repeat. With B's turn of 1 there are no pairs to compare.
            for (size_t j = 0; j < i && j < turn && i < turn; ++j)
                EXPECT_NE(meshes[i], meshes[j]);
        }
    }
    EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

// A rejection list names each layer with its reasons in a column: a path of 97 characters gets 3 spaces.
TEST_F(QueueConstructorTest, RejectionsLineUpTheirReasons)
{
    auto* metas = ScriptRuntime::New<Game::TrackLayerMatrix::MetaList>();
    auto* rejections = ScriptRuntime::New<Game::QueueConstructor::RejectionList>();
    Game::TrackLayerMatrix* matrix = Matrix("Report", {{"Lanes/Kept", LayerCategory::None, 0.0f, {}, {}},
                                                       {"Lanes/Gone", LayerCategory::None, 0.0f, {}, {}}});
    // The parentheses matter: with braces, 97 would be taken as a character and the string would
    // be two characters long.
    std::string longPath(97, 'x');
    matrix->layerMeta->get_Item(1)->layerPath = String::New(longPath);
    metas->Add(matrix->layerMeta->get_Item(0));
    metas->Add(matrix->layerMeta->get_Item(1));
    // Rejections match the metas by index. 0 is no reason and lists Lanes/Kept as valid;
    // ThemeExcluded lists the long path as rejected.
    rejections->Add(Game::LayerRejection(0));
    rejections->Add(Game::LayerRejection::ThemeExcluded);
    auto* text = ScriptRuntime::New<System::Text::StringBuilder>();
    Game::QueueConstructor::CompileRejections(text, metas, rejections);
    // 97 characters and 3 spaces put the reason 100 characters after the start of its path.
    EXPECT_EQ(ScriptRuntime::ToUtf8(text->ToString()),
              "\n\nValid 1/2 :\n  Lanes/Kept\n\nRejections1/2 :\n  " + longPath + "   ThemeExcluded");
}
