/*
 * Reads a grid drawn as text into a dtGridSource and rewrites the rest of the source as an
 * ordinary object document, so that the object source importer can do the common work. Describe
 * reads the grid to report its errors early and hands the rewritten document on; Create only
 * delegates; Fill lets the object source importer read the fields, then reads the grid again from
 * the asset's bytes and stores the tile set in the mesh. The grid is not kept between the steps.
 * Errors gather in the build context, and success is judged by a failure flag and by whether the
 * error count grew.
 */
#include <cmath>
#include <string>

#include "Runtime/Navigation/Components/NavMesh.h"
#include "Runtime/Navigation/Core/TileSetWriter.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Text/YamlText.h"

// A ".navmesh" source becomes a NavMesh asset: its "grid" (walkable cells drawn as text rows along +z, '.' the
// default area, a digit 1..9 that area, '#' solid; tile size, cell size, origin, agent, off-mesh pairs) is written
// into the tile set blob by the navigation core's writer, and its "heightmaps" (terrain placements with
// references to their data) become the asset's height sources.
namespace
{
// The limit holds for each side, so a grid has at most 4096 * 4096 = 16777216 cells, and both
// sides and their product fit an int.
constexpr int kNavMeshMaxCells = 4096;
constexpr int kNavMeshMaxTileCells = 256;

class NavMeshSourceReader
{
public:
    NavMeshSourceReader(const ContentAsset& asset, ContentBuildContext& context) : m_Asset(asset), m_Context(context) {}

    bool Read(const TextNode& grid, dtGridSource& out)
    {
        if (!grid.IsMapping())
            return Fail(grid, "the grid is a mapping (rows, tileCells, cellSize, origin, agent, detail, offMesh)");
        const TextNode* rows = nullptr;
        for (const TextNode::Entry& entry : grid.entries)
        {
            if (entry.key == "rows")
                rows = &entry.value;
            else if (entry.key == "tileCells")
                Integer(entry.value, out.tileCells, 1, kNavMeshMaxTileCells);
            else if (entry.key == "cellSize")
                Positive(entry.value, out.cellSize);
            else if (entry.key == "origin")
                Point(entry.value, out.origin);
            else if (entry.key == "agent")
                Agent(entry.value, out);
            else if (entry.key == "detail")
                Flag(entry.value, out.detail);
            else if (entry.key == "offMesh")
                OffMesh(entry.value, out);
            else
                m_Context.Error(m_Asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
        }
        if (rows == nullptr)
            return Fail(grid, "a grid needs its 'rows'");
        Rows(*rows, out);
        // Unknown keys of the grid itself are reported without setting the flag, so this can be
        // true after such an error; ReadNavMeshSource catches that case by comparing error counts.
        return !m_Failed;
    }

private:
    // Reports at the node and marks the whole read as failed, while the reading goes on where it
    // can, so one build shows several mistakes. The false it returns lets bool callers end with
    // it.
    bool Fail(const TextNode& at, const std::string& message)
    {
        m_Context.Error(m_Asset, &at, message);
        m_Failed = true;
        return false;
    }
    bool Number(const TextNode& node, float& out)
    {
        node.used = true;
        char* end = nullptr;
        // A quoted or non-scalar node is never parsed, so end stays null and the test below
        // refuses it: 2.5 is a number, "2.5" in quotes is not.
        const float value = node.IsScalar() && !node.quoted ? std::strtof(node.value.c_str(), &end) : 0.0f;
        // Text left over, as in "1.5m", leaves end before the terminator. Empty text leaves it
        // right on the terminator, hence the separate test. strtof also accepts "inf" and "nan"
        // and overflows to infinity, which isfinite refuses.
        if (end == nullptr || *end != '\0' || node.value.empty() || !std::isfinite(value))
            return Fail(node, "'" + node.value + "' is no number");
        out = value;
        return true;
    }
    void Positive(const TextNode& node, float& out)
    {
        // The value is already stored when it turns out to be 0 or less; that does no harm because
        // the failure flag keeps the grid from being used.
        if (Number(node, out) && !(out > 0.0f))
            Fail(node, "the value is more than 0");
    }
    void Integer(const TextNode& node, int& out, int lowest, int highest)
    {
        float value = 0.0f;
        if (!Number(node, value))
            return;
        // With the range 1 to 256, "16" and "16.0" both give 16, while "16.5", "0" and "257" are
        // refused and leave the caller's value as it was.
        if (value != std::floor(value) || value < float(lowest) || value > float(highest))
        {
            Fail(node, "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest));
            return;
        }
        out = int(value);
    }
    void Flag(const TextNode& node, bool& out)
    {
        node.used = true;
        if (node.IsScalar() && (node.value == "true" || node.value == "false"))
            out = node.value == "true";
        else
            Fail(node, "true or false");
    }
    void Point(const TextNode& node, float* out)
    {
        node.used = true;
        if (!node.IsMapping())
        {
            Fail(node, "a point is a mapping of x, y and z");
            return;
        }
        // An axis that is not listed keeps the value it had before: 0 for the ends of an off-mesh
        // pair, the default of dtGridSource for the origin.
        for (const TextNode::Entry& entry : node.entries)
        {
            const int axis = entry.key == "x" ? 0 : entry.key == "y" ? 1 : entry.key == "z" ? 2 : -1;
            if (axis < 0)
                Fail(entry.value, "unknown key '" + entry.key + "'");
            else
                Number(entry.value, out[axis]);
        }
    }
    void Agent(const TextNode& node, dtGridSource& out)
    {
        node.used = true;
        if (!node.IsMapping())
        {
            Fail(node, "the agent is a mapping of height, radius and climb");
            return;
        }
        for (const TextNode::Entry& entry : node.entries)
        {
            if (entry.key == "height")
                Positive(entry.value, out.agentHeight);
            else if (entry.key == "radius")
                Positive(entry.value, out.agentRadius);
            else if (entry.key == "climb")
                Number(entry.value, out.agentClimb);
            else
                Fail(entry.value, "unknown key '" + entry.key + "'");
        }
    }
    void OffMesh(const TextNode& node, dtGridSource& out)
    {
        node.used = true;
        if (!node.IsSequence())
        {
            Fail(node, "'offMesh' is a list of pairs (start, end, radius, bidirectional, area)");
            return;
        }
        // A faulty pair is still appended and the loop goes on, so the mistakes of later pairs are
        // reported too; the failure flag then discards the whole grid.
        for (const TextNode& item : node.items)
        {
            item.used = true;
            // These are the values of a pair that lists only its ends: radius 0.5, usable in both
            // directions, area 0.
            dtGridSource::OffMesh pair{{0, 0, 0}, {0, 0, 0}, 0.5f, true, 0};
            bool haveStart = false, haveEnd = false;
            int area = 0;
            for (const TextNode::Entry& entry : item.entries)
            {
                if (entry.key == "start")
                    Point(entry.value, pair.start), haveStart = true;
                else if (entry.key == "end")
                    Point(entry.value, pair.end), haveEnd = true;
                else if (entry.key == "radius")
                    Positive(entry.value, pair.radius);
                else if (entry.key == "bidirectional")
                    Flag(entry.value, pair.bidirectional);
                else if (entry.key == "area")
                    Integer(entry.value, area, 0, 31);
                else
                    Fail(entry.value, "unknown key '" + entry.key + "'");
            }
            if (!haveStart || !haveEnd)
                Fail(item, "an off-mesh pair needs its 'start' and 'end'");
            // Integer has kept the area within 0 to 31, so the narrowing loses nothing.
            pair.area = uint8_t(area);
            out.offMesh.push_back(pair);
        }
    }
    void Rows(const TextNode& node, dtGridSource& out)
    {
        node.used = true;
        if (!node.IsSequence() || node.items.empty())
        {
            Fail(node, "'rows' is a list of text rows, one per cell along z");
            return;
        }
        // The first row sets the width and every other row must match it. It is counted in bytes,
        // which equals cells because each accepted cell is one ASCII character.
        const size_t width = node.items[0].value.size();
        if (width == 0 || width > size_t(kNavMeshMaxCells) || node.items.size() > size_t(kNavMeshMaxCells))
        {
            Fail(node, "a grid has 1 to 4096 cells each way");
            return;
        }
        out.width = int(width);
        out.depth = int(node.items.size());
        out.cells.assign(width * node.items.size(), 0);
        for (size_t z = 0; z < node.items.size(); ++z)
        {
            const TextNode& row = node.items[z];
            row.used = true;
            // Quotes are allowed here, unlike in Number, because in YAML a plain row that begins
            // with '#' would be a comment.
            if (!row.IsScalar() || row.value.size() != width)
            {
                Fail(row, "every row has " + std::to_string(width) + " cells");
                return;
            }
            for (size_t x = 0; x < width; ++x)
            {
                const char c = row.value[x];
                if (c != '.' && c != '#' && !(c >= '1' && c <= '9'))
                {
                    Fail(row, std::string("unknown cell '") + c + "' ('.', '#' or a digit 1 to 9)");
                    return;
                }
                // Solid is 0, so an area is stored one higher than its number: '.' gives 1, '1'
                // gives 2 and '9' gives 10. Cells run along x first, so in a grid 3 wide the cell
                // x = 2 of the second row is at 1 * 3 + 2 = 5.
                out.cells[z * width + x] = c == '.' ? 1 : c == '#' ? 0 : uint8_t(c - '0' + 1);
            }
        }
    }

    const ContentAsset& m_Asset;
    ContentBuildContext& m_Context;
    bool m_Failed = false;
};

// Parses the source, reads its grid and leaves in the asset's document the object source of the NavMesh.
bool ReadNavMeshSource(ContentAsset& asset, ContentBuildContext& context, dtGridSource& grid)
{
    TextNode source;
    std::string error;
    if (!ParseYamlText(asset.bytes, asset.sourceName, source, error))
    {
        context.AddErrors({error});
        return false;
    }
    if (!source.IsMapping())
    {
        context.Error(asset, &source, "a navigation mesh source is a mapping (grid, heightmaps)");
        return false;
    }
    const TextNode* gridNode = source.Find("grid");
    if (gridNode == nullptr)
    {
        context.Error(asset, &source, "a navigation mesh source needs its 'grid'");
        return false;
    }
    // Counted from here, so that errors already in the context from other assets do not fail this
    // one.
    const size_t errors = context.GetErrors().size();
    for (const TextNode::Entry& entry : source.entries)
        if (entry.key != "grid" && entry.key != "heightmaps")
            context.Error(asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
    if (!NavMeshSourceReader(asset, context).Read(*gridNode, grid))
        return false;
    // The new document is what a hand-written object source would say: the class NavMesh with at
    // most the one field m_Heightmaps. The heightmaps are copied because the parsed source ends
    // with this function.
    TextNode document;
    document.Add("class") = TextNode::MakeScalar("NavMesh");
    TextNode& fields = document.Add("fields");
    fields.kind = TextNode::kMapping;
    if (const TextNode* heightmaps = source.Find("heightmaps"))
        fields.Add("m_Heightmaps") = *heightmaps;
    asset.document = std::move(document);
    return context.GetErrors().size() == errors;
}

class NavMeshImporter : public ContentImporter
{
public:
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        dtGridSource grid;
        if (!ReadNavMeshSource(asset, context, grid))
            return false;
        // A tile set no longer than its header holds no tile. The blob is written here only for
        // this test and dropped; Fill writes the one that is kept.
        if (dtWriteTileSet(grid).size() <= sizeof(dtTileSetHeader))
        {
            context.Error(asset, nullptr, "the grid has no walkable cell");
            return false;
        }
        const size_t errors = context.GetErrors().size();
        DescribeObjectDocument(asset, context);
        return context.GetErrors().size() == errors;
    }

    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        return GetObjectSourceImporter().Create(asset, context);
    }

    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        // This comes before the grid is read again, because the objects' fields point into the
        // document that ReadNavMeshSource replaces.
        if (!GetObjectSourceImporter().Fill(asset, context))
            return false;
        dtGridSource grid;
        TextNode kept = asset.document;
        if (!ReadNavMeshSource(asset, context, grid))
            return false;
        asset.document = std::move(kept);
        const int index = asset.MainObjectIndex();
        // There is nothing to fill when the asset has no main object or Create could not make it.
        if (index < 0 || asset.objects[size_t(index)].object == nullptr)
            return false;
        // The cast relies on ReadNavMeshSource having named NavMesh as the document's class.
        auto* mesh = static_cast<NavMesh*>(asset.objects[size_t(index)].object);
        mesh->m_MeshData = dtWriteTileSet(grid);
        return true;
    }
};
} // namespace

const ContentImporter& GetNavMeshImporter()
{
    static const NavMeshImporter importer;
    return importer;
}
