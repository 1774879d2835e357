#ifndef GUISTREAMWRITER_H
#define GUISTREAMWRITER_H

#include "core/GUIColorValue.h"
#include "core/GUIIDTypes.h"
#include "Include/Core/Utils/SharedPtr.h"
#include "comps/eC/code/eC_String.h"
#include "Include/Core/Utils/eC_TArray.h"
#include "Include/Core/Utils/eC_TArrayStack.h"

class CGUIBehaviourDecorator;
class CGUICommand;
class CGUILayouter;
class CGUIText;

// The writing side of the streamed files, the mirror of CGUIStreamReader: each
// write takes the value first and the tag name second, and every streamed class
// writes its fields in the order in which it reads them.
//
// Writers stand on their own process-wide stack as readers do: constructing one
// makes it the current writer, destroying it makes the previous one current.
class CGUIStreamWriter
{
public:
    // The writer on top of the stack. Logs and throws CGUIException when there is none.
    static CGUIStreamWriter& GetInstance();

    virtual ~CGUIStreamWriter();

    virtual CGUIStreamWriter* Clone() const = 0;
    virtual eC_String GetFileSuffix() const;

    virtual void WriteUByte(unsigned char ubValue, const char* pcTag) = 0;
    virtual void WriteByte(signed char bValue, const char* pcTag) = 0;
    virtual void WriteUInt(unsigned int uiValue, const char* pcTag) = 0;
    virtual void WriteInt(int iValue, const char* pcTag) = 0;
    virtual void WriteHex(unsigned int uiValue, const char* pcTag) = 0;
    virtual void WriteColor(const ColorValue_t& kValue, const char* pcTag) = 0;
    virtual void WriteFloat(float fValue, const char* pcTag) = 0;
    virtual void WriteString(const eC_String& kValue, const char* pcTag) = 0;
    virtual void WriteUShort(unsigned short usValue, const char* pcTag) = 0;
    virtual void WriteShort(short sValue, const char* pcTag) = 0;
    virtual void WriteBool(bool bValue, const char* pcTag) = 0;
    virtual void WriteBinary(const eC_TArray<unsigned char>& kData, const char* pcTag) = 0;

    // IDs are written as signed integers in every file form.
    virtual void WriteObjectID(ObjectHandle_t uiID, const char* pcTag);
    virtual void WriteImageID(ImageResource_t iID, const char* pcTag);
    virtual void WriteTextID(TextResource_t iID, const char* pcTag);
    virtual void WriteFontID(FontResource_t iID, const char* pcTag);
    virtual void WriteSoundID(SoundResource_t iID, const char* pcTag);
    virtual void WriteGeneralResourceID(GeneralResource_t iID, const char* pcTag);
    virtual void WriteDataPoolID(DataPoolResource_t iID, const char* pcTag);
    virtual void WriteAnimationChainID(AnimationHandle_t uiID, const char* pcTag);

    // Writes a structure tag (a record's opening or "/"-closing tag).
    virtual void WriteCommentTag(const char* pcTag) = 0;
    virtual void WriteCommentTag(const eC_String& kTag) = 0;

    virtual void WriteStreamingFileHeader(unsigned int uiFileVersion) = 0;

    // Writes the command's whole record, or for none the empty record "GUICommand"
    // with class ID 0.
    void WriteCommandToFile(const NSmartPtr::SharedPtr<CGUICommand>& pkCommand);
    // The record of an object's behaviour or layouter; for none, the empty record
    // ("GUIBehaviour" or "GUILayouter" with class ID 0), which reads back as none.
    // Writes the text's whole record, or for none the empty text record.
    void WriteTextToFile(CGUIText* pkText);
    void WriteBehaviourToFile(CGUIBehaviourDecorator* pkBehaviour);
    void WriteLayouterToFile(CGUILayouter* pkLayouter);

    CGUIStreamWriter(const CGUIStreamWriter&) = delete;
    CGUIStreamWriter& operator=(const CGUIStreamWriter&) = delete;

protected:
    // Pushes the new writer onto the stack, which makes it the current writer.
    CGUIStreamWriter();

private:
    static eC_TArrayStack<CGUIStreamWriter*>* GetStack();
    // The record of no object of a family: its class tag with class ID 0.
    void WriteEmptyRecord(const char* pcClassTag, const char* pcClassIDTag);
};

#endif
