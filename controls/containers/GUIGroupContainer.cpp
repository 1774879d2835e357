/*
 * Draws a one-pixel frame inset by the frame margins from the container's absolute rectangle, and
 * breaks the top edge around an owned title text. The container owns the title: Init creates an
 * empty one, SetTitle replaces it, the destructor deletes it, and the streaming code rebuilds it.
 * When auto-size is on, AddObject lets the base add the child and then widens or heightens the
 * container so the child's far edge stays inside the frame plus growth margin. Streaming writes
 * the composite base first and then a tagged block of margins, colour, auto-size flag and title,
 * and reading expects that order.
 */
#include "Include/Core/Control/GUIGroupContainer.h"

#include "Include/Core/Control/GUIText.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

CGUIGroupContainer::CGUIGroupContainer()
{
    Init();
}

void CGUIGroupContainer::Init()
{
    m_fFrameMarginX = 0.0f;
    m_fFrameMarginY = 0.0f;
    // The growth margins are read only by AddObject, as extra room beyond the frame margin when
    // auto-size enlarges the container.
    m_fGrowthMarginX = 5.0f;
    m_fGrowthMarginY = 5.0f;
    m_uiFrameColor = 0xFF000000u;
    m_bAutoSize = false;
    // The container owns this title and deletes it in the destructor or when SetTitle or
    // ReadFromStream replaces it.
    m_pkTitle = new CGUIText(this, eC_String(""), 0.0f, 0.0f, true);
    SetXMLTag("GUIGroupContainer");
}

CGUIGroupContainer::~CGUIGroupContainer()
{
    delete m_pkTitle;
}

void CGUIGroupContainer::SetTitle(CGUIText* pkTitle)
{
    // Without this guard, passing the current title would delete it and then store the dangling
    // pointer.
    if (pkTitle == m_pkTitle)
        return;
    delete m_pkTitle;
    m_pkTitle = pkTitle;
    if (m_pkTitle)
        m_pkTitle->SetParent(this);
    InvalidateArea();
}

bool CGUIGroupContainer::DoDraw()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kArea = GetAbsRect();
    const float fLeft = kArea.GetX1() + m_fFrameMarginX;
    const float fRight = kArea.GetX2() - m_fFrameMarginX;
    const float fTop = kArea.GetY1() + m_fFrameMarginY;
    const float fBottom = kArea.GetY2() - m_fFrameMarginY;
    kGfx.SetForegroundColor(m_uiFrameColor);
    kGfx.SetLineWidth(1.0f);
    // Only the left, right and bottom sides are drawn as whole lines; the top side is drawn below
    // in pieces, and not at all when there is no title.
    kGfx.Line(CGUIRect(fLeft, fTop, fLeft, fBottom));
    kGfx.Line(CGUIRect(fRight, fTop, fRight, fBottom));
    kGfx.Line(CGUIRect(fLeft, fBottom, fRight, fBottom));
    if (m_pkTitle)
    {
        float fTitleWidth = 0.0f;
        float fTitleHeight = 0.0f;
        m_pkTitle->GetRequiredTextSpace(fTitleWidth, fTitleHeight);
        const float fTitleX = kArea.GetX1() + m_pkTitle->GetRelXPos();
        // The top edge is split around the title. For example, with the area starting at x 100,
        // the title at relative x 10 and 40 wide, and a zero margin, one segment runs from 100 to
        // 110 and the other from 150 to the right edge.
        kGfx.Line(CGUIRect(fLeft, fTop, fTitleX, fTop));
        m_pkTitle->PrintText();
        // The frame colour is set again after the title is printed, so the second segment does not
        // depend on what colour the text drawing left behind.
        kGfx.SetForegroundColor(m_uiFrameColor);
        kGfx.Line(CGUIRect(fTitleX + fTitleWidth, fTop, fRight, fTop));
    }
    return true;
}

bool CGUIGroupContainer::AddObject(CGUIObject* pkObject)
{
    const bool bAdded = CGUICompositeObject::AddObject(pkObject);
    if (!m_bAutoSize || !pkObject)
        return bAdded;
    const float fExtraX = m_fFrameMarginX + m_fGrowthMarginX;
    const float fRightEdge = pkObject->GetRelXPos() + pkObject->GetWidth();
    // Worked case with a zero frame margin and a growth margin of 5: width 100, child at x 90 and
    // 30 wide gives a right edge of 120. Since 95 < 120, the width becomes 125 and the title width
    // becomes 125 − 2·5 = 115.
    if (GetWidth() - fExtraX < fRightEdge)
    {
        SetWidth(fExtraX + fRightEdge);
        if (m_pkTitle)
            m_pkTitle->SetTextWidth(GetWidth() - 2.0f * fExtraX);
    }
    const float fExtraY = m_fFrameMarginY + m_fGrowthMarginY;
    const float fBottomEdge = pkObject->GetRelYPos() + pkObject->GetHeight();
    if (GetHeight() - fExtraY < fBottomEdge)
        SetHeight(fExtraY + fBottomEdge);
    return bAdded;
}

void CGUIGroupContainer::ReadFromStream()
{
    ReadStreamingHeader(GROUPCONTAINER_CLASS_VERSION, GROUPCONTAINER_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Gone before anything is read: a record that fails on its way leaves no
    // title rather than a deleted one.
    delete m_pkTitle;
    m_pkTitle = nullptr;
    CGUICompositeObject::ReadFromStream();
    kReader.DeleteCommentTag("GUIGroupContainer");
    m_fFrameMarginX = kReader.ReadFloat("FrameMarginX");
    m_fFrameMarginY = kReader.ReadFloat("FrameMarginY");
    m_uiFrameColor = kReader.ReadHex("FrameColor");
    m_bAutoSize = kReader.ReadBool("AutoSize");
    // The factory may return no title. DoDraw and AddObject then skip all title work.
    m_pkTitle = CGUIComponentManager::GetInstance().GetFactoryManager().LoadTextFromStream();
    if (m_pkTitle)
        m_pkTitle->SetParent(this);
    kReader.DeleteCommentTag("/GUIGroupContainer");
}

void CGUIGroupContainer::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, GROUPCONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUIGroupContainer");
    kWriter.WriteFloat(m_fFrameMarginX, "FrameMarginX");
    kWriter.WriteFloat(m_fFrameMarginY, "FrameMarginY");
    kWriter.WriteHex(m_uiFrameColor, "FrameColor");
    kWriter.WriteBool(m_bAutoSize, "AutoSize");
    kWriter.WriteTextToFile(m_pkTitle);
    kWriter.WriteCommentTag("/GUIGroupContainer");
    WriteStreamingFooter(bWriteClassID);
}
