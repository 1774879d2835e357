/*
 * A text field whose stream record is just a header around the plain text field's record; after
 * reading, its text is set back to no rotation.
 */
#include "Include/Core/Control/GUIScrollingTextField.h"

#include "Include/Core/Control/GUIText.h"

CGUIScrollingTextField::CGUIScrollingTextField()
{
    SetXMLTag("GUIScrollingTextField");
}

void CGUIScrollingTextField::ReadFromStream()
{
    ReadStreamingHeader(SCROLLINGTEXTFIELD_CLASS_VERSION, SCROLLINGTEXTFIELD_CLASS_VERSION);
    CGUITextField::ReadFromStream();
    if (m_pkText)
        m_pkText->SetRotation(CGUICommonEnums::ROTATION_0);
}

void CGUIScrollingTextField::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, SCROLLINGTEXTFIELD_CLASS_VERSION);
    CGUITextField::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
