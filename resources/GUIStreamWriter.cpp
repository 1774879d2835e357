/*
 * Keeps the process-wide stack of stream writers and the write logic shared by every file form.
 * Constructing a writer pushes it, so GetInstance returns it. Destroying it pops it, or, when it
 * is not on top, logs and removes it from wherever it sits. The ID writes all go through WriteInt
 * as signed integers. The To-File helpers either let the object write its whole record with class
 * tag and ID, or, for a null object, write an empty record of that family with class ID 0. The
 * stack pointer itself is kept by the component manager.
 */
#include "resources/GUIStreamWriter.h"

#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Control/GUIText.h"
#include "core/GUICommand.h"
#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "dynamics/GUILayouter.h"
#include "comps/eC/code/GUITrace.h"

// The stack is registered with the component manager on first need and lives as
// long as the process.
eC_TArrayStack<CGUIStreamWriter*>* CGUIStreamWriter::GetStack()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (!kRegistry.GetStreamWriterStack())
        kRegistry.SetStreamWriterStack(new eC_TArrayStack<CGUIStreamWriter*>(5));
    return kRegistry.GetStreamWriterStack();
}

CGUIStreamWriter& CGUIStreamWriter::GetInstance()
{
    // The null check covers a registry that holds no stack even after GetStack.
    eC_TArrayStack<CGUIStreamWriter*>* pkStack = GetStack();
    if (!pkStack || pkStack->IsEmpty())
    {
        CGUITrace::LogError(
            "CGUIStreamWriter::GetInstance: No writer initialized. At least one writer needs to be "
            "initialized before requesting the active stream writer.\n");
        throw CGUIException();
    }
    return *pkStack->Top();
}

CGUIStreamWriter::CGUIStreamWriter()
{
    eC_TArrayStack<CGUIStreamWriter*>* pkStack = GetStack();
    // A failed push leaves this writer off the stack: GetInstance keeps returning the previous
    // writer, and this writer's destructor later takes the not-on-top path.
    if (!pkStack || !pkStack->Push(this))
        CGUITrace::LogError("CGUIStreamWriter::CGUIStreamWriter: Out of memory, the writer is not current.\n");
}

CGUIStreamWriter::~CGUIStreamWriter()
{
    // The registry is read directly rather than through GetStack, so destroying a writer never
    // creates a stack.
    eC_TArrayStack<CGUIStreamWriter*>* pkStack = CGUIComponentManager::GetInstance().GetStreamWriterStack();
    // Writers are meant to be destroyed in reverse order of construction. Destroying writer A
    // while a later writer B still lives takes the else branch, which removes A from below B, so B
    // stays current.
    if (pkStack && !pkStack->IsEmpty() && pkStack->Top() == this)
    {
        pkStack->Pop();
    }
    else
    {
        CGUITrace::LogError(
            "CGUIStreamWriter::~CGUIStreamWriter: Destroyed stream writer that is not on top of the "
            "stack.\n");
        if (pkStack)
            pkStack->Remove(this);
    }
}

eC_String CGUIStreamWriter::GetFileSuffix() const
{
    return eC_String();
}

void CGUIStreamWriter::WriteObjectID(ObjectHandle_t uiID, const char* pcTag)
{
    // The cast reinterprets the unsigned handle, so a handle of 0x80000000 or more is written as a
    // negative number.
    WriteInt(static_cast<int>(uiID), pcTag);
}

void CGUIStreamWriter::WriteImageID(ImageResource_t iID, const char* pcTag)
{
    WriteInt(iID, pcTag);
}

void CGUIStreamWriter::WriteTextID(TextResource_t iID, const char* pcTag)
{
    WriteInt(iID, pcTag);
}

void CGUIStreamWriter::WriteFontID(FontResource_t iID, const char* pcTag)
{
    WriteInt(iID, pcTag);
}

void CGUIStreamWriter::WriteSoundID(SoundResource_t iID, const char* pcTag)
{
    WriteInt(iID, pcTag);
}

void CGUIStreamWriter::WriteGeneralResourceID(GeneralResource_t iID, const char* pcTag)
{
    WriteInt(iID, pcTag);
}

void CGUIStreamWriter::WriteDataPoolID(DataPoolResource_t iID, const char* pcTag)
{
    WriteInt(iID, pcTag);
}

void CGUIStreamWriter::WriteAnimationChainID(AnimationHandle_t uiID, const char* pcTag)
{
    WriteInt(static_cast<int>(uiID), pcTag);
}

void CGUIStreamWriter::WriteEmptyRecord(const char* pcClassTag, const char* pcClassIDTag)
{
    // Reads back as "none": the class tag with class ID 0 and nothing else.
    WriteCommentTag(pcClassTag);
    WriteInt(0, pcClassIDTag);
    // The closing tag is the class tag with a leading '/', the same form that WriteStreamingFooter
    // produces for a real record.
    WriteCommentTag(eC_String("/") + pcClassTag);
}

void CGUIStreamWriter::WriteCommandToFile(const NSmartPtr::SharedPtr<CGUICommand>& pkCommand)
{
    // A present command writes its own record including class tag and ID. For none, the empty
    // record keeps the sequence of records that the reader expects intact.
    if (pkCommand)
        pkCommand->WriteToStream(true);
    else
        WriteEmptyRecord("GUICommand", CGUICommand::XMLTAG_COMMANDCLASSID);
}

void CGUIStreamWriter::WriteTextToFile(CGUIText* pkText)
{
    if (pkText)
        pkText->WriteToStream(true);
    else
        WriteEmptyRecord("StandardText", CGUIText::XMLTAG_TEXTTYPEID);
}

void CGUIStreamWriter::WriteBehaviourToFile(CGUIBehaviourDecorator* pkBehaviour)
{
    if (pkBehaviour)
        pkBehaviour->WriteToStream(true);
    else
        WriteEmptyRecord("GUIBehaviour", "BehaviourClassID");
}

void CGUIStreamWriter::WriteLayouterToFile(CGUILayouter* pkLayouter)
{
    if (pkLayouter)
        pkLayouter->WriteToStream(true);
    else
        WriteEmptyRecord("GUILayouter", "LayouterClassID");
}
