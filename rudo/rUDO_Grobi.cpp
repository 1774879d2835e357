/*
 * Builds an ellipse outline, arc, pie, chord or ring as a primitive of 2D positions. Ellipse turns
 * the bounding rectangle and angles into a centre, radii, an ordered angle span and a step per
 * segment. CreateEllipse and CreateRing count the vertices and ask Refuse to log and stop on a bad
 * count before any primitive is touched. Prepare then supplies a primitive, and a PositionWriter
 * scoped to an inner block writes the points. The writer locks plane 0 on creation and unlocks it
 * when destroyed, so the block closes before the primitive is returned.
 */
#include "rudo/rUDO_Grobi.h"

#include "rudo/rUDO_Primitive.h"
#include "rudo/rUDO_Screen.h"

#include "comps/eC/code/GUITrace.h"

#include <cmath>
#include <cstring>

namespace
{
const float kDegreesToRadians = 0.017453292f;
// The largest vertex count Refuse lets through, 65535.
const unsigned int kMaxVertices = 0xFFFF;

// The shared set-up of both builders.
struct Ellipse
{
    // Example: x1 = 10 and x2 = 50 give fRX = 20 and fCX = 50 - 20 = 30. Swapped corners give the
    // same result.
    Ellipse(const rUDO_GROBI_RECT& rkRect, unsigned int uiSegments, float fStart, float fEnd, float fRotation)
    {
        fRX = std::fabs(rkRect.x1 - rkRect.x2) / 2.0f;
        fRY = std::fabs(rkRect.y1 - rkRect.y2) / 2.0f;
        fCX = std::fmax(rkRect.x1, rkRect.x2) - fRX;
        fCY = std::fmax(rkRect.y1, rkRect.y2) - fRY;
        // Sorted so that start 270 and end 90 draw the same span as 90 to 270.
        fA0 = std::fmin(fStart, fEnd);
        fA1 = std::fmax(fStart, fEnd);
        // Radians per segment: a span of 90 degrees over 4 segments gives 22.5 degrees, about
        // 0.3927.
        fStep = ((fA1 - fA0) / float(uiSegments)) * kDegreesToRadians;
        fRotationRad = fRotation * kDegreesToRadians;
        // Computed once so that each Point call reuses them.
        fCos = std::cos(fRotationRad);
        fSin = std::sin(fRotationRad);
    }

    // The point of angle theta on the ellipse of radii (ex, ey) about the centre.
    void Point(float fTheta, float fEX, float fEY, float& rfX, float& rfY) const
    {
        // y is subtracted because screen y grows downward, so a growing theta runs
        // counter-clockwise on screen. The rotation turns the other way: at 90 degrees, theta 0
        // lands at (cx, cy + ex), below the centre instead of to its right.
        const float fC = std::cos(fTheta);
        const float fS = std::sin(fTheta);
        // An exact zero skips the rotation terms, which would give the same point.
        if (fRotationRad == 0.0f)
        {
            rfX = fCX + fEX * fC;
            rfY = fCY - fEY * fS;
            return;
        }
        rfX = fCX + fCos * fEX * fC + fSin * fEY * fS;
        rfY = fCY - (fCos * fEY * fS - fSin * fEX * fC);
    }

    // Centre and radii are in rectangle units, fA0 <= fA1 are in degrees, and fStep and
    // fRotationRad are in radians.
    float fRX, fRY, fCX, fCY, fA0, fA1, fStep, fRotationRad, fCos, fSin;
};

// A primitive of 2D positions with room for n vertices: the given one resized, or a
// new one of the screen.
rUDO_Primitive* Prepare(rUDO_Screen* pkScreen, rUDO_Primitive* pkPrimitive, unsigned int uiCount)
{
    // A given primitive keeps its own type and is only resized. With no primitive and no screen
    // the result is null.
    if (pkPrimitive != nullptr)
    {
        pkPrimitive->ResizeCoordBuffer(uiCount);
        return pkPrimitive;
    }
    return pkScreen != nullptr ? pkScreen->CreatePrimitive(rUDO_PRIM_POS2D, uiCount, 0) : nullptr;
}

// Writes the positions in order between Lock(0, 0) and Unlock(0); a primitive
// without position room is left as it is.
class PositionWriter
{
public:
    // Stride and room come from plane 0. m_pubOut is declared last, so the stride and room are
    // already read when Lock runs.
    explicit PositionWriter(rUDO_Primitive* pkPrimitive)
        : m_pkPrimitive(pkPrimitive), m_uiStride(pkPrimitive->GetElementSize(0)),
          m_uiRoom(pkPrimitive->GetCount(0)), m_uiWritten(0),
          m_pubOut(static_cast<unsigned char*>(pkPrimitive->Lock(0, 0)))
    {
    }
    // Unlock runs even when Lock gave null.
    ~PositionWriter() { m_pkPrimitive->Unlock(0); }
    void Add(float fX, float fY)
    {
        // Points past the room are dropped. A null lock writes nothing.
        if (m_pubOut == nullptr || m_uiWritten >= m_uiRoom)
            return;
        // Widened to size_t so that the product of index and stride cannot overflow unsigned int.
        unsigned char* pubRecord = m_pubOut + size_t(m_uiWritten) * m_uiStride;
        // x takes the first 4 bytes of the record and y the next 4. memcpy avoids assuming any
        // alignment of the record.
        std::memcpy(pubRecord, &fX, sizeof fX);
        std::memcpy(pubRecord + sizeof fX, &fY, sizeof fY);
        ++m_uiWritten;
    }
    // Copies a vertex that has already been written, to close a shape. An index not yet written is
    // ignored.
    void Repeat(unsigned int uiIndex)
    {
        if (m_pubOut == nullptr || uiIndex >= m_uiWritten)
            return;
        float afPoint[2];
        std::memcpy(afPoint, m_pubOut + size_t(uiIndex) * m_uiStride, sizeof afPoint);
        Add(afPoint[0], afPoint[1]);
    }

    // Copying is disabled so that each Lock gets exactly one Unlock.
    PositionWriter(const PositionWriter&) = delete;
    PositionWriter& operator=(const PositionWriter&) = delete;

private:
    rUDO_Primitive* m_pkPrimitive;
    unsigned int m_uiStride;
    unsigned int m_uiRoom;
    unsigned int m_uiWritten;
    unsigned char* m_pubOut;
};

// True means stop. Zero segments is reported before too many vertices. Example: a ring of 32767
// segments needs 65537 vertices and is refused.
bool Refuse(const char* pcMethod, unsigned int uiSegments, unsigned int uiVertices)
{
    if (uiSegments != 0 && uiVertices <= kMaxVertices)
        return false;
    CGUITrace::LogError(eC_String("rUDO_Grobi::") + pcMethod + ": " +
                        (uiSegments == 0 ? "no segments" : "more vertices than a primitive holds") +
                        "; no shape is built.\n");
    return true;
}
} // namespace

rUDO_Primitive* rUDO_Grobi::CreateEllipse(rUDO_Screen* pkScreen, const rUDO_GROBI_RECT& rkRect, unsigned int uiType,
                                          unsigned short usSegments, float fStart, float fEnd, float fRotation,
                                          rUDO_Primitive* pkPrimitive)
{
    const Ellipse kEllipse(rkRect, usSegments, fStart, fEnd, fRotation);
    // Whole turns (and start = end) give the plain outline, whatever the type.
    const bool bOutline = std::fmod(kEllipse.fA1 - kEllipse.fA0, 360.0f) == 0.0f;
    const unsigned int uiSegments = usSegments;
    // n segments give n + 1 arc points. A pie adds the centre at both ends, and a chord repeats
    // the first point: 8 segments give 9, 11 or 10 vertices.
    unsigned int uiVertices = uiSegments + 1;
    if (!bOutline && uiType == PIE)
        uiVertices = uiSegments + 3;
    else if (!bOutline && uiType == CHORD)
        uiVertices = uiSegments + 2;
    // Refused before Prepare, so a given primitive stays unchanged.
    if (Refuse("CreateEllipse", uiSegments, uiVertices))
        return nullptr;

    pkPrimitive = Prepare(pkScreen, pkPrimitive, uiVertices);
    if (pkPrimitive == nullptr)
        return nullptr;
    {
        PositionWriter kOut(pkPrimitive);
        const bool bPie = !bOutline && uiType == PIE;
        if (bPie)
            kOut.Add(kEllipse.fCX, kEllipse.fCY);
        float fTheta = kEllipse.fA0 * kDegreesToRadians;
        // The angle is accumulated, so the last point can miss fA1 by float rounding.
        for (unsigned int i = 0; i <= uiSegments; ++i, fTheta += kEllipse.fStep)
        {
            float fX, fY;
            kEllipse.Point(fTheta, kEllipse.fRX, kEllipse.fRY, fX, fY);
            kOut.Add(fX, fY);
        }
        // A pie closes back to the centre and a chord to the first arc point. The outline and the
        // open arc add nothing.
        if (bPie)
            kOut.Add(kEllipse.fCX, kEllipse.fCY);
        else if (!bOutline && uiType == CHORD)
            kOut.Repeat(0);
    }
    return pkPrimitive;
}

// The type argument is ignored.
rUDO_Primitive* rUDO_Grobi::CreateRing(rUDO_Screen* pkScreen, const rUDO_GROBI_RECT& rkRect, unsigned int,
                                       unsigned short usSegments, float fWidth, float fStart, float fEnd,
                                       float fRotation, rUDO_Primitive* pkPrimitive)
{
    const unsigned int uiSegments = usSegments;
    // Outer n + 1 points, inner n + 1 points and one closing repeat: 16 segments give 35.
    const unsigned int uiVertices = 2 * uiSegments + 3;
    // Checked before Ellipse is built, so a zero segment count is never divided by.
    if (Refuse("CreateRing", uiSegments, uiVertices))
        return nullptr;
    const Ellipse kEllipse(rkRect, uiSegments, fStart, fEnd, fRotation);
    pkPrimitive = Prepare(pkScreen, pkPrimitive, uiVertices);
    if (pkPrimitive == nullptr)
        return nullptr;
    {
        PositionWriter kOut(pkPrimitive);
        float fTheta = kEllipse.fA0 * kDegreesToRadians;
        for (unsigned int i = 0; i <= uiSegments; ++i, fTheta += kEllipse.fStep)
        {
            float fX, fY;
            kEllipse.Point(fTheta, kEllipse.fRX, kEllipse.fRY, fX, fY);
            kOut.Add(fX, fY);
        }
        // The inner arc runs from fA1 back to fA0, so the outline goes round without crossing
        // itself.
        fTheta = kEllipse.fA1 * kDegreesToRadians;
        for (unsigned int i = 0; i <= uiSegments; ++i, fTheta -= kEllipse.fStep)
        {
            float fX, fY;
            // fWidth is taken off both radii, giving the same inset along both axes.
            kEllipse.Point(fTheta, kEllipse.fRX - fWidth, kEllipse.fRY - fWidth, fX, fY);
            kOut.Add(fX, fY);
        }
        kOut.Repeat(0);
    }
    return pkPrimitive;
}
