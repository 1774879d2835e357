/*
 * Implements what group layouters share: the association check, the TakeOverParentLayout flag in
 * the streams, and the step run before children are arranged. CompositeToArrange calls
 * LayoutAction, which resizes the composite to its parent when the flag is set, and returns the
 * composite only when arranging may go ahead.
 */
#include "dynamics/GUIGroupLayouter.h"

#include "comps/eC/code/GUITrace.h"
#include "dynamics/GUILayoutHelper.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUIGroupLayouter::CGUIGroupLayouter() : m_bTakeOverParentLayout(false) {}

CGUIGroupLayouter::CGUIGroupLayouter(CGUICompositeObject* pkComposite, bool bTakeOverParentLayout)
    : CGUILayouter(pkComposite), m_bTakeOverParentLayout(bTakeOverParentLayout)
{
}

void CGUIGroupLayouter::SetAssociatedObject(CGUIObject* pkObject)
{
    if (pkObject && !pkObject->IsCompositeObject())
        CGUITrace::LogError("A GUIGroupLayouter may only be associated to a composite object. \n");
    CGUILayouter::SetAssociatedObject(pkObject);
}

void CGUIGroupLayouter::ReadFromStream()
{
    // Reads only the header and the flag; derived layouters read their own fields around this part
    // through ReadGroupRecord.
    ReadStreamingHeader(GROUPLAYOUTER_CLASS_VERSION, 0);
    m_bTakeOverParentLayout = CGUIStreamReader::GetInstance().ReadBool("TakeOverParentLayout");
}

void CGUIGroupLayouter::WriteToStream(const bool)
{
    // bWriteClassID is not used: false and a class ID of 0 are passed, and no footer follows, so
    // only the header and the flag are written.
    WriteStreamingHeader(false, XMLTAG_LAYOUTERCLASSID, 0, GROUPLAYOUTER_CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteBool(m_bTakeOverParentLayout, "TakeOverParentLayout");
}

bool CGUIGroupLayouter::LayoutAction()
{
    CGUIObject* pkObject = GetAssociatedObject();
    if (!pkObject)
        return false;
    // Without the flag nothing is moved, and arranging may go ahead.
    if (!m_bTakeOverParentLayout)
        return true;
    CGUICompositeObject* pkParent = pkObject->GetParent();
    if (!pkParent)
        return false;
    // Relative position 0,0 together with the parent's width and height makes the composite cover
    // the parent exactly.
    CGUILayoutHelper::SetRelXPos(*pkObject, 0.0f);
    CGUILayoutHelper::SetRelYPos(*pkObject, 0.0f);
    CGUILayoutHelper::SetWidth(*pkObject, pkParent->GetWidth());
    CGUILayoutHelper::SetHeight(*pkObject, pkParent->GetHeight());
    return true;
}

CGUICompositeObject* CGUIGroupLayouter::CompositeToArrange()
{
    CGUIObject* pkObject = GetAssociatedObject();
    // LayoutAction runs before the type test, so an object that is not a composite may still be
    // resized to its parent before null is returned.
    if (!pkObject || !LayoutAction() || !pkObject->IsCompositeObject())
        return nullptr;
    return static_cast<CGUICompositeObject*>(pkObject);
}
