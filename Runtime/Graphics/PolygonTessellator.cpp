/*
 * Triangulates stored contours with GLU's tessellator, whose functions are looked up at run time.
 * AddContour keeps the points as doubles; Tessellate copies them to the float output, replays them
 * into GLU and gathers triangles through callbacks, which find their way back through the
 * polygon's user pointer. GLU knows a vertex only by its index in the output, so the copy and the
 * replay must go through the points in the same order. Contours stay stored after a run, so a
 * second Tessellate covers them again.
 */
#include "Runtime/Graphics/PolygonTessellator.h"

#include <GL/glu.h>

#include <cstring>
#include <string>

#include "Platform/System/PlatformLibrary.h"
#include "Runtime/Utilities/Logging.h"

// GLU's tessellator, from which the usual standalone one was derived: the same algorithm and winding rules.
struct PolygonTessellator::Library
{
    // Null when the library could not be used; Tessellate then returns false.
    GLUtesselator* tess = nullptr;
    PolygonTessellator* owner = nullptr;
    // Indices of the triangle being received. They move to the output only in threes, so an
    // incomplete triangle stays out of m_Elements.
    std::vector<int32_t> pending;
    bool failed = false;
};

namespace
{
using TessCallback = void (*)();

// The library is opened on the first tessellator instead of being linked: linked, it and the GL library it needs
// are mapped and relocated at every start-up, which draws no sprite outline.
#define GRUM_TESS_FUNCTIONS(X)                                                                                    \
    X(gluNewTess)                                                                                                \
    X(gluDeleteTess)                                                                                             \
    X(gluTessCallback)                                                                                           \
    X(gluTessProperty)                                                                                           \
    X(gluTessNormal)                                                                                             \
    X(gluTessBeginPolygon)                                                                                       \
    X(gluTessBeginContour)                                                                                       \
    X(gluTessVertex)                                                                                             \
    X(gluTessEndContour)                                                                                         \
    X(gluTessEndPolygon)

struct TessFunctions
{
// decltype takes the type from the GLU header without using the function itself, so no link-time
// reference to it arises.
#define GRUM_TESS_MEMBER(name) decltype(&::name) name = nullptr;
    GRUM_TESS_FUNCTIONS(GRUM_TESS_MEMBER)
#undef GRUM_TESS_MEMBER
};

void ReportTessellatorLibrary(const std::string& error)
{
    ErrorString("The polygon tessellator is not available: " + error);
}

// Null, with one error, when the library or one of its functions is missing; tessellation then fails.
const TessFunctions* Tess()
{
    return PlatformLibraryFunctions<TessFunctions>(
        "libGLU.so.1",
        [](void* library, TessFunctions& table) {
// Expands to a chain of && closed by the true below, so the first function that cannot be resolved
// ends the chain with false.
#define GRUM_TESS_RESOLVE(name) PlatformResolveFunction(library, #name, table.name) &&
            return GRUM_TESS_FUNCTIONS(GRUM_TESS_RESOLVE) true;
#undef GRUM_TESS_RESOLVE
        },
        &ReportTessellatorLibrary);
}

// Vertex data handed to the library is the vertex's index, stored in the pointer itself.
void* TessIndexToData(size_t index)
{
    // One is added so that index 0 does not become a null pointer: 0 travels as 1 and 5 as 6, and
    // TessDataToIndex takes it off again.
    return reinterpret_cast<void*>(index + 1);
}

int32_t TessDataToIndex(void* data)
{
    return int32_t(reinterpret_cast<uintptr_t>(data) - 1);
}

// The primitive type can be ignored, since with an edge-flag callback registered GLU sends only
// separate triangles.
void TessOnBegin(GLenum, void*) {}

// Registered only so that the library gives separate triangles, never fans or strips.
void TessOnEdgeFlag(GLboolean, void*) {}

void TessOnEnd(void*) {}
} // namespace

struct PolygonTessellatorCallbacks
{
    static void Vertex(void* data, void* user)
    {
        auto* library = static_cast<PolygonTessellator::Library*>(user);
        library->pending.push_back(TessDataToIndex(data));
        if (library->pending.size() == 3)
        {
            for (int32_t index : library->pending)
                library->owner->m_Elements.push_back(index);
            library->pending.clear();
        }
    }

    // GLU calls this where contours cross or points merge and it needs a new vertex. The index is
    // the vertex count before the push: with 8 floats stored it is 4. Growing the vector is
    // harmless, because GLU holds indices and not pointers into it. The source vertices and
    // weights are unused, as a vertex here has only a position.
    static void Combine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* user)
    {
        auto* library = static_cast<PolygonTessellator::Library*>(user);
        std::vector<float>& vertices = library->owner->m_Vertices;
        const size_t index = vertices.size() / 2;
        vertices.push_back(float(coords[0]));
        vertices.push_back(float(coords[1]));
        *out = TessIndexToData(index);
    }

    // Only notes the error; Tessellate turns it into its result once the polygon has ended.
    static void Error(GLenum, void* user) { static_cast<PolygonTessellator::Library*>(user)->failed = true; }
};

PolygonTessellator::PolygonTessellator() : m_Library(new Library)
{
    m_Library->owner = this;
    if (const TessFunctions* glu = Tess())
        m_Library->tess = glu->gluNewTess();
}

PolygonTessellator::~PolygonTessellator()
{
    // A non-null tess means the constructor got the function table, so it is used here without a
    // check.
    if (m_Library->tess != nullptr)
        Tess()->gluDeleteTess(m_Library->tess);
    delete m_Library;
}

void PolygonTessellator::AddContour(const void* points, size_t stride, size_t count)
{
    std::vector<double> contour;
    contour.reserve(count * 3);
    const uint8_t* at = static_cast<const uint8_t*>(points);
    for (size_t i = 0; i < count; ++i, at += stride)
    {
        float xy[2];
        // Copied as bytes, so the points may lie at any offset or stride inside larger vertices,
        // whatever their alignment.
        std::memcpy(xy, at, sizeof xy);
        contour.insert(contour.end(), {double(xy[0]), double(xy[1]), 0.0});
    }
    m_Contours.push_back(std::move(contour));
}

bool PolygonTessellator::Tessellate()
{
    // Cleared before the library check, so a run that fails does not leave the triangles of an
    // earlier one.
    m_Vertices.clear();
    m_Elements.clear();
    Library& library = *m_Library;
    if (library.tess == nullptr)
        return false;
    library.failed = false;
    // A run that ended in an error can leave one or two indices here, which would shift the
    // corners of every triangle that follows.
    library.pending.clear();
    GLUtesselator* tess = library.tess;
    const TessFunctions& glu = *Tess();
    // The _DATA forms of the callbacks receive the pointer given to gluTessBeginPolygon, which is
    // how the static functions reach this object.
    glu.gluTessCallback(tess, GLU_TESS_BEGIN_DATA, TessCallback(&TessOnBegin));
    glu.gluTessCallback(tess, GLU_TESS_VERTEX_DATA, TessCallback(&PolygonTessellatorCallbacks::Vertex));
    glu.gluTessCallback(tess, GLU_TESS_END_DATA, TessCallback(&TessOnEnd));
    glu.gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, TessCallback(&TessOnEdgeFlag));
    glu.gluTessCallback(tess, GLU_TESS_COMBINE_DATA, TessCallback(&PolygonTessellatorCallbacks::Combine));
    glu.gluTessCallback(tess, GLU_TESS_ERROR_DATA, TessCallback(&PolygonTessellatorCallbacks::Error));
    glu.gluTessProperty(tess, GLU_TESS_WINDING_RULE,
                        m_Winding == kWindingOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
    // The plane of the contours; triangles then come out counter-clockwise seen from +z.
    glu.gluTessNormal(tess, 0.0, 0.0, 1.0);

    size_t total = 0;
    for (const std::vector<double>& contour : m_Contours)
        total += contour.size() / 3;
    m_Vertices.reserve(total * 2);
    for (const std::vector<double>& contour : m_Contours)
        for (size_t i = 0; i < contour.size(); i += 3)
        {
            // The input vertices come first, in contour order, so their places match the indices
            // handed out below; vertices from Combine follow them.
            m_Vertices.push_back(float(contour[i]));
            m_Vertices.push_back(float(contour[i + 1]));
        }

    glu.gluTessBeginPolygon(tess, &library);
    // Runs on across contours: after a first contour of 4 points, the second one starts at index
    // 4.
    size_t index = 0;
    for (std::vector<double>& contour : m_Contours)
    {
        glu.gluTessBeginContour(tess);
        for (size_t i = 0; i < contour.size(); i += 3, ++index)
            glu.gluTessVertex(tess, &contour[i], TessIndexToData(index));
        glu.gluTessEndContour(tess);
    }
    // GLU emits the triangles during this call, so the failed flag is final only after it.
    glu.gluTessEndPolygon(tess);
    return !library.failed;
}
