/*
 * Implements five example classes and registers each one with the application factory through a
 * static bool whose initial value is the result of the Register call. Each class pairs a Create
 * function, which the factory calls for its class ID, with ReadFromStream and WriteToStream
 * methods that read and write its fields by name after a versioned header. The behaviour moves or
 * resizes its object on drag, the command grows a target object about its centre, the control
 * draws a bordered rectangle, the layouter centres its object in the parent, and the text type
 * forces red, centred text.
 */
#include "app/ExampleClasses.h"

#include "Include/Core/Control/GUI.h"
#include "app/CustomExtensionFactory.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

// Runs during static initialisation, before main. GetInstance creates the factory on demand, so
// the order of initialisation across files does not matter. Each descriptor ties the class ID and
// its name to the Create function.
bool ExampleBehaviour::ms_bInitialized = CustomExtensionFactory::GetInstance()->RegisterBehaviour(
    CGUIFactory::BehaviourDescriptor(BHV_EXAMPLE_UID, "BEHAVIOUR_CUSTOM", &ExampleBehaviour::Create));
bool ExampleCommand::ms_bInitialized = CustomExtensionFactory::GetInstance()->RegisterCommand(
    CGUIFactory::CommandDescriptor(CMD_EXAMPLE_UID, "CMD_CUSTOM", &ExampleCommand::Create));
bool ExampleControl::ms_bInitialized = CustomExtensionFactory::GetInstance()->RegisterControl(
    CGUIFactory::ControlDescriptor(CTL_EXAMPLE_UID, "ExampleControl", &ExampleControl::Create));
bool ExampleLayouter::ms_bInitialized = CustomExtensionFactory::GetInstance()->RegisterLayouter(
    CGUIFactory::LayouterDescriptor(LYT_EXAMPLE_UID, "LAYOUTER_CUSTOM", &ExampleLayouter::Create));
bool ExampleTextType::ms_bInitialized = CustomExtensionFactory::GetInstance()->RegisterText(
    CGUIFactory::TextTypeDescriptor(TEXTTYPE_EXAMPLE_UID, "Custom Texttype", &ExampleTextType::Create));

// Behaviour

ExampleBehaviour::ExampleBehaviour(unsigned char ubDragAction) : m_ubDragAction(ubDragAction)
{
    SetXMLTag("ExampleBehaviour");
}

CGUIBehaviourDecorator* ExampleBehaviour::Create()
{
    return new ExampleBehaviour;
}

bool ExampleBehaviour::DoDrag(const float& fDeltaX, const float& fDeltaY, const float&, const float&)
{
    // With no associated object, nothing changes and the drag is refused.
    CGUIObject* pkObject = GetAssociatedObject();
    if (!pkObject)
        return false;
    // The area is invalidated before and after the change, so both the old and the new area are
    // redrawn.
    pkObject->InvalidateArea();
    if (m_ubDragAction == DRAG_MOVE)
    {
        pkObject->SetRelXPos(pkObject->GetRelXPos() + fDeltaX);
        pkObject->SetRelYPos(pkObject->GetRelYPos() + fDeltaY);
    }
    else if (m_ubDragAction == DRAG_RESIZE)
    {
        const float fWidth = pkObject->GetWidth() + fDeltaX;
        const float fHeight = pkObject->GetHeight() + fDeltaY;
        // Each dimension is checked on its own: width 10 with a delta of -15 gives -5 and is not
        // applied, while the height may still change.
        if (fWidth > 0.0f)
            pkObject->SetWidth(fWidth);
        if (fHeight > 0.0f)
            pkObject->SetHeight(fHeight);
    }
    else
    {
        return false;
    }
    pkObject->InvalidateArea();
    return true;
}

void ExampleBehaviour::ReadFromStream()
{
    ReadStreamingHeader(EXAMPLEBEHAVIOUR_CLASS_VERSION, EXAMPLEBEHAVIOUR_OLDEST_CLASS_VERSION);
    // The value is read as an int and narrowed; any action other than 0 or 1 makes DoDrag return
    // false.
    m_ubDragAction = static_cast<unsigned char>(CGUIStreamReader::GetInstance().ReadInt("DragAction"));
}

void ExampleBehaviour::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BHV_EXAMPLE_UID, EXAMPLEBEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteInt(m_ubDragAction, "DragAction");
    WriteStreamingFooter(bWriteClassID);
}

// Command

ExampleCommand::ExampleCommand(ObjectHandle_t uiTargetObjectID, float fStepSize)
    : CGUICommand(0, 0, true), m_uiTargetObjectID(uiTargetObjectID), m_fStepSize(fStepSize)
{
    SetXMLTag("ExampleCommand");
}

CGUICommand* ExampleCommand::Create()
{
    return new ExampleCommand;
}

void ExampleCommand::Do()
{
    // A zero target or a zero step does nothing.
    if (m_uiTargetObjectID == 0 || m_fStepSize == 0.0f)
        return;
    CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(m_uiTargetObjectID, false);
    if (!pkObject)
        return;
    // Width 100 with step 5 becomes 110, and x moves left by 5, so the centre stays put. Step -60
    // gives -20 and is skipped.
    const float fWidth = pkObject->GetWidth() + 2.0f * m_fStepSize;
    const float fHeight = pkObject->GetHeight() + 2.0f * m_fStepSize;
    // Both sizes are checked before anything changes, so position and size change together or not
    // at all.
    if (fWidth < 0.0f || fHeight < 0.0f)
        return;
    pkObject->InvalidateArea();
    pkObject->SetRelXPos(pkObject->GetRelXPos() - m_fStepSize);
    pkObject->SetRelYPos(pkObject->GetRelYPos() - m_fStepSize);
    pkObject->SetWidth(fWidth);
    pkObject->SetHeight(fHeight);
    pkObject->InvalidateArea();
}

void ExampleCommand::ReadFromStream()
{
    ReadStreamingHeader(EXAMPLECOMMAND_CLASS_VERSION, EXAMPLECOMMAND_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_uiTargetObjectID = kReader.ReadObjectID("TargetObjectID");
    m_fStepSize = kReader.ReadFloat("StepSize");
    // The command's own fields come before the base record, the same order WriteToStream uses.
    CGUICommand::ReadFromStream();
}

void ExampleCommand::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_EXAMPLE_UID, EXAMPLECOMMAND_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteObjectID(m_uiTargetObjectID, "TargetObjectID");
    kWriter.WriteFloat(m_fStepSize, "StepSize");
    CGUICommand::WriteToStream(bWriteClassID);
}

// Control

ExampleControl::ExampleControl() : CGUIObject(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, 0), m_fBorderWidth(1.0f)
{
    // Index 0 holds the inner colour and index 1 the border colour, with the defaults the class
    // comment names.
    AddColorProperty(INDEX_INNERCOLOR, false, 0xFFFF0000u, 0);
    AddColorProperty(INDEX_BORDERCOLOR, false, 0xFF00FF00u, 0);
    SetXMLTag("ExampleControl");
}

ExampleControl::~ExampleControl()
{
    // Removes the two properties the constructor added.
    RemoveAllColorProperties();
}

CGUIObject* ExampleControl::Create()
{
    return new ExampleControl;
}

bool ExampleControl::DoDraw()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kArea = GetAbsRect();
    float fX1 = kArea.GetX1();
    float fY1 = kArea.GetY1();
    float fX2 = kArea.GetX2();
    float fY2 = kArea.GetY2();
    // A border width of 0 skips the outer fill. Otherwise the whole rectangle is filled in the
    // border colour and the inner fill is inset on every side: 0, 0, 100, 100 with border 1 gives
    // 1, 1, 99, 99.
    if (m_fBorderWidth != 0.0f)
    {
        kGfx.SetForegroundColor(GetColorValue(INDEX_BORDERCOLOR));
        kGfx.FilledRect(kArea);
        fX1 += m_fBorderWidth;
        fY1 += m_fBorderWidth;
        fX2 -= m_fBorderWidth;
        fY2 -= m_fBorderWidth;
    }
    // An emptied or inverted rectangle is passed on as it is.
    kGfx.SetForegroundColor(GetColorValue(INDEX_INNERCOLOR));
    kGfx.FilledRect(CGUIRect(fX1, fY1, fX2, fY2));
    return true;
}

void ExampleControl::ReadFromStream()
{
    const unsigned int uiVersion =
        ReadStreamingHeader(EXAMPLECONTROL_CLASS_VERSION, EXAMPLECONTROL_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Version 1 stored the fields before the base record and the colours as hex. Version 2 stores
    // them after the base record, still as hex, and version 3 as colours, which is the only layout
    // WriteToStream produces.
    if (uiVersion == 1)
    {
        SetColorProperty(INDEX_INNERCOLOR, kReader.ReadHex("InnerColor"));
        SetColorProperty(INDEX_BORDERCOLOR, kReader.ReadHex("BorderColor"));
        m_fBorderWidth = kReader.ReadFloat("BorderWidth");
        CGUIObject::ReadFromStream();
        return;
    }
    // For version 2 and later, the base record comes first and is followed by the comment tag
    // WriteToStream writes.
    CGUIObject::ReadFromStream();
    kReader.DeleteCommentTag("ExampleControl");
    if (uiVersion == 2)
    {
        SetColorProperty(INDEX_INNERCOLOR, kReader.ReadHex("InnerColor"));
        SetColorProperty(INDEX_BORDERCOLOR, kReader.ReadHex("BorderColor"));
    }
    else
    {
        SetColorProperty(INDEX_INNERCOLOR, kReader.ReadColor("InnerColor"));
        SetColorProperty(INDEX_BORDERCOLOR, kReader.ReadColor("BorderColor"));
    }
    m_fBorderWidth = kReader.ReadFloat("BorderWidth");
    kReader.DeleteCommentTag("/ExampleControl");
}

void ExampleControl::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CTL_EXAMPLE_UID, EXAMPLECONTROL_CLASS_VERSION);
    // Passing false keeps the base from writing a class ID of its own inside this record.
    CGUIObject::WriteToStream(false);
    kWriter.WriteCommentTag("ExampleControl");
    kWriter.WriteColor(GetColorProperty(INDEX_INNERCOLOR), "InnerColor");
    kWriter.WriteColor(GetColorProperty(INDEX_BORDERCOLOR), "BorderColor");
    kWriter.WriteFloat(m_fBorderWidth, "BorderWidth");
    kWriter.WriteCommentTag("/ExampleControl");
    WriteStreamingFooter(bWriteClassID);
}

// Layouter

ExampleLayouter::ExampleLayouter(bool bCenterHorizontal, bool bCenterVertical)
    : CGUILayouter(nullptr), m_bCenterHorizontal(bCenterHorizontal), m_bCenterVertical(bCenterVertical)
{
    SetXMLTag("ExampleLayouter");
}

CGUILayouter* ExampleLayouter::Create()
{
    return new ExampleLayouter;
}

void ExampleLayouter::DoLayout(eMovedEdges_t)
{
    CGUIObject* pkObject = GetAssociatedObject();
    // Without an object or a parent, nothing is placed.
    if (!pkObject || !pkObject->GetParent())
        return;
    const CGUIObject* pkParent = pkObject->GetParent();
    if (m_bCenterHorizontal)
        pkObject->SetRelXPos((pkParent->GetWidth() - pkObject->GetWidth()) / 2.0f);
    if (m_bCenterVertical)
        pkObject->SetRelYPos((pkParent->GetHeight() - pkObject->GetHeight()) / 2.0f);
}

void ExampleLayouter::ReadFromStream()
{
    ReadStreamingHeader(EXAMPLELAYOUTER_CLASS_VERSION, EXAMPLELAYOUTER_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // The two flags are read in the order WriteToStream writes them.
    m_bCenterHorizontal = kReader.ReadBool("CenterHorizontal");
    m_bCenterVertical = kReader.ReadBool("CenterVertical");
}

void ExampleLayouter::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LYT_EXAMPLE_UID, EXAMPLELAYOUTER_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteBool(m_bCenterHorizontal, "CenterHorizontal");
    kWriter.WriteBool(m_bCenterVertical, "CenterVertical");
    WriteStreamingFooter(bWriteClassID);
}

// Text type

ExampleTextType::ExampleTextType() : CGUIText(nullptr, eC_String("sample text"), 0.0f, 0.0f, true)
{
    SetXMLTag("ExampleTextType");
}

CGUIText* ExampleTextType::Create()
{
    return new ExampleTextType;
}

void ExampleTextType::ReadFromStream()
{
    // The example's own version comes first, then the plain text's record.
    ReadStreamingHeader(EXAMPLETEXTTYPE_CLASS_VERSION, EXAMPLETEXTTYPE_OLDEST_CLASS_VERSION);
    CGUIText::ReadFromStream();
    // The text fills an owner only when a parent is already set at read time.
    if (const CGUIObject* pkOwner = GetParent())
    {
        SetTextWidth(pkOwner->GetWidth());
        SetTextHeight(pkOwner->GetHeight());
    }
    // Whatever the record says, the example shows red and centred.
    SetTextColorStandard(0xFFFF0000u);
    SetAlignedHorizontal(CGUICommonEnums::HOR_ALIGN_CENTER);
    SetAlignedVertical(CGUICommonEnums::VER_ALIGN_CENTER);
}

void ExampleTextType::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, TEXTTYPE_EXAMPLE_UID, EXAMPLETEXTTYPE_CLASS_VERSION);
    // Passing false keeps the base text from writing its own class ID.
    CGUIText::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
