/*
 * Positions an object at the start, centre or end of its parent, with each axis handled on its
 * own. DoLayout picks the axes that the moved edge touches and computes each position with
 * Aligned. It writes the result through CGUILayoutHelper, and InitLayouter runs the same code. The
 * two alignment bytes are streamed as ints.
 */
#include "dynamics/GUILayouterAlignToParent.h"

#include "dynamics/GUILayoutHelper.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
// The position of an object of fSize aligned in a parent of fParentSize; false for
// an alignment that leaves the axis alone.
bool Aligned(unsigned char ubAlignment, float fParentSize, float fSize, float& fPos)
{
    switch (ubAlignment)
    {
    case CGUILayouterAlignToParent::ALIGN_START:
        fPos = 0.0f;
        return true;
    case CGUILayouterAlignToParent::ALIGN_CENTER:
        // A parent 200 wide and an object 50 wide give 100 - 25 = 75.
        fPos = fParentSize * 0.5f - fSize * 0.5f;
        return true;
    case CGUILayouterAlignToParent::ALIGN_END:
        // A parent 200 wide and an object 50 wide give 150, so the object's right edge meets the
        // parent's.
        fPos = fParentSize - fSize;
        return true;
    default:
        return false;
    }
}
}  // namespace

CGUILayouterAlignToParent::CGUILayouterAlignToParent(CGUIObject* pkObject)
    : CGUILayouter(pkObject), m_ubHorizontal(ALIGN_NONE), m_ubVertical(ALIGN_NONE)
{
    SetXMLTag("GUILayouterAlignToParent");
}

void CGUILayouterAlignToParent::SetAlignment(unsigned char ubHorizontal, unsigned char ubVertical)
{
    m_ubHorizontal = ubHorizontal;
    m_ubVertical = ubVertical;
}

void CGUILayouterAlignToParent::DoLayout(eMovedEdges_t eMovedEdges)
{
    CGUIObject* pkObject = GetAssociatedObject();
    const CGUICompositeObject* pkParent = pkObject ? pkObject->GetParent() : nullptr;
    // Without an object or a parent there is nothing to align against, so nothing moves.
    if (!pkParent)
        return;
    // fPos is shared by both axes; a value is written only when Aligned returned true for that
    // axis.
    float fPos = 0.0f;
    if ((eMovedEdges == EDGE_RIGHT || eMovedEdges == EDGE_LEFT || eMovedEdges == EDGE_ALL) &&
        Aligned(m_ubHorizontal, pkParent->GetWidth(), pkObject->GetWidth(), fPos))
        CGUILayoutHelper::SetRelXPos(*pkObject, fPos);
    if ((eMovedEdges == EDGE_BOTTOM || eMovedEdges == EDGE_TOP || eMovedEdges == EDGE_ALL) &&
        Aligned(m_ubVertical, pkParent->GetHeight(), pkObject->GetHeight(), fPos))
        CGUILayoutHelper::SetRelYPos(*pkObject, fPos);
}

void CGUILayouterAlignToParent::ReadFromStream()
{
    ReadStreamingHeader(LAYOUTERALIGNTOPARENT_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Only the low byte of the stored int is kept; values other than 1 to 3 leave the axis alone.
    m_ubHorizontal = static_cast<unsigned char>(kReader.ReadInt("HorizontalObjectAlignment"));
    m_ubVertical = static_cast<unsigned char>(kReader.ReadInt("VerticalObjectAlignment"));
}

void CGUILayouterAlignToParent::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_CLASS_ID,
                         LAYOUTERALIGNTOPARENT_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteInt(m_ubHorizontal, "HorizontalObjectAlignment");
    kWriter.WriteInt(m_ubVertical, "VerticalObjectAlignment");
    WriteStreamingFooter(bWriteClassID);
}
