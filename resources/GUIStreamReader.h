#ifndef GUISTREAMREADER_H
#define GUISTREAMREADER_H

#include "core/GUIColorValue.h"
#include "core/GUIIDTypes.h"
#include "comps/eC/code/StringOperations.h"
#include "comps/eC/code/eC_String.h"
#include "Include/Core/Utils/eC_TArray.h"
#include "Include/Core/Utils/eC_TArrayStack.h"

class eC_File;

// The form of a streamed file.
enum FileType_t : unsigned char
{
    FILE_TYPE_XML = 0,
    FILE_TYPE_BINARY = 1
};

// The byte order of a binary file; the XML form has none.
enum FileEndianess_t : unsigned char
{
    FILE_ENDIANESS_BIG = 0,
    FILE_ENDIANESS_LITTLE = 1,
    FILE_ENDIANESS_NONE = 255
};

// The slot size that values of a binary file are aligned to; the XML form has none.
enum FileAlignment_t : unsigned char
{
    FILE_ALIGNMENT_PACKED = 0,
    FILE_ALIGNMENT_2BYTE = 1,
    FILE_ALIGNMENT_4BYTE = 2,
    FILE_ALIGNMENT_8BYTE = 3,
    FILE_ALIGNMENT_NONE = 255
};

// The reading side of every streamed file. Streamed classes read their fields
// through the current reader by the tag name each value carries in XML and never
// learn which form they read.
//
// Readers stand on one process-wide stack: constructing a reader makes it the
// current one, destroying it makes the previous one current again. A loader that
// needs another form for one file constructs a reader of its own for that time.
class CGUIStreamReader
{
public:
    // The reader on top of the stack. Logs and throws CGUIException when there is none.
    static CGUIStreamReader& GetInstance();

    virtual ~CGUIStreamReader();

    // A new reader of the same kind; being constructed, it becomes the current reader.
    virtual CGUIStreamReader* Clone() const = 0;
    // The file-name suffix of the form (".xml", ".bin"), which loaders append to
    // names: made at start-up, so that a name is never made without it.
    virtual const eC_String& GetFileSuffix() const;

    virtual unsigned char ReadUByte(const char* pcTag) = 0;
    virtual signed char ReadByte(const char* pcTag) = 0;
    virtual unsigned int ReadUInt(const char* pcTag) = 0;
    virtual int ReadInt(const char* pcTag) = 0;
    virtual unsigned int ReadHex(const char* pcTag) = 0;
    virtual ColorValue_t ReadColor(const char* pcTag) = 0;
    virtual float ReadFloat(const char* pcTag) = 0;
    virtual eC_String ReadString(const char* pcTag) = 0;
    virtual unsigned short ReadUShort(const char* pcTag) = 0;
    virtual short ReadShort(const char* pcTag) = 0;
    virtual bool ReadBool(const char* pcTag) = 0;
    virtual void ReadBinary(eC_TArray<unsigned char>& kData, const char* pcTag) = 0;

    // IDs are signed integers in every file form.
    virtual ObjectHandle_t ReadObjectID(const char* pcTag);
    virtual ImageResource_t ReadImageID(const char* pcTag);
    virtual TextResource_t ReadTextID(const char* pcTag);
    virtual FontResource_t ReadFontID(const char* pcTag);
    virtual SoundResource_t ReadSoundID(const char* pcTag);
    virtual GeneralResource_t ReadGeneralResourceID(const char* pcTag);
    virtual DataPoolResource_t ReadDataPoolID(const char* pcTag);
    virtual GlobalProperty_t ReadPropertyID(const char* pcTag);
    virtual AnimationHandle_t ReadAnimationChainID(const char* pcTag);

    // Passes over a structure tag. A null or empty name accepts any tag.
    virtual void DeleteCommentTag(const char* pcExpected) = 0;
    virtual void DeleteCommentTag(const eC_String& kExpected) = 0;

    // Reads the file header; returns the file version.
    virtual unsigned int ReadStreamingFileHeader() = 0;

    // False for a form without tags: there the end of a record that no one can
    // read is nowhere to be found, so such a record cannot be skipped.
    virtual bool HasTags() const { return true; }

    // The bytes of the attached file not read yet; 0 without a file.
    virtual unsigned int GetRemainingBytes() const;
    // The fewest bytes one value can occupy in the form being read, so that a count
    // of values can be weighed against the bytes that remain.
    virtual unsigned int GetMinimumValueSize() const;

    // For loaders that read a count from a file and then read that many items of at
    // least uiValuesPerItem values each: true when the items can fit into the bytes
    // that remain. Otherwise logs, under pcCaller ("CGUIClass::Method"), that the
    // count is too large for the file and returns false, so that a broken count
    // neither sizes a buffer nor makes a loop run on past the end of the file
    // (the binary reader reads 0 there without complaint).
    bool CheckCount(unsigned int uiCount, unsigned int uiValuesPerItem, const char* pcCaller) const;

    // Attaches a file, or none. The caller opens and closes it.
    void SetStreamingFile(eC_File* pkFile);
    void ResetStreamingFile();
    eC_File* GetStreamingFile() const { return m_pkFile; }

    unsigned int GetCurrentLine() const { return m_uiLine; }
    const eC_String& GetCurrentTag() const { return m_kCurrentTag; }
    FileType_t GetFileType() const { return m_eFileType; }
    FileEndianess_t GetFileEndianess() const { return m_eFileEndianess; }
    FileAlignment_t GetFileAlignment() const { return m_eFileAlignment; }

    // With bReset the buffer gets exactly 128 bytes (contents kept only when it had
    // 128 already); otherwise its size doubles, keeping the contents. An empty
    // buffer does not double. When memory runs out the buffer stays as it was.
    void ResizeReadBuffer(bool bReset);
    char* GetReadBuffer() { return m_pcReadBuffer; }
    unsigned int GetReadBufferSize() const { return m_uiReadBufferSize; }

    // The characters of the last string read, when it came back as the null
    // string that the reader refused with its line; 0 when the last string was
    // taken (or passed over).
    unsigned int GetRefusedTextLength() const { return m_uiRefusedTextLength; }

    // While one stands, every string is read past without taking it into the
    // buffer or the heap, and comes back as the null string without a line: for
    // values that are read only to be passed over, whose texts would cost the
    // heap (and its refusals) for nothing.
    class StringsPassedOver
    {
    public:
        explicit StringsPassedOver(CGUIStreamReader& kReader)
            : m_kReader(kReader), m_bBefore(kReader.m_bPassingOverStrings)
        {
            kReader.m_bPassingOverStrings = true;
        }
        ~StringsPassedOver() { m_kReader.m_bPassingOverStrings = m_bBefore; }

        StringsPassedOver(const StringsPassedOver&) = delete;
        StringsPassedOver& operator=(const StringsPassedOver&) = delete;

    private:
        CGUIStreamReader& m_kReader;
        bool m_bBefore;
    };

    CGUIStreamReader(const CGUIStreamReader&) = delete;
    CGUIStreamReader& operator=(const CGUIStreamReader&) = delete;

protected:
    // Pushes the new reader onto the stack, which makes it the current reader.
    CGUIStreamReader(FileType_t eFileType, FileEndianess_t eFileEndianess,
                     FileAlignment_t eFileAlignment);

    void SetCurrentLine(unsigned int uiLine) { m_uiLine = uiLine; }
    void SetCurrentTag(const eC_String& kTag) { m_kCurrentTag = kTag; }
    void SetFileEndianess(FileEndianess_t eFileEndianess) { m_eFileEndianess = eFileEndianess; }
    void SetFileAlignment(FileAlignment_t eFileAlignment) { m_eFileAlignment = eFileAlignment; }

    // Stores a byte at uiIndex of the read buffer, doubling the buffer while the
    // index lies beyond it. False when the buffer could not grow (out of memory).
    bool StoreInReadBuffer(unsigned int uiIndex, char cByte);

    // A string of unknown length, taken byte by byte: BeginString empties the read
    // buffer, AddStringByte stores each byte as far as the buffer can grow and
    // from there on only counts the text's characters, and EndString gives the
    // text decoded from UTF-8, read for the tag pcTag. A text that the buffer
    // could not hold, or whose decoded form finds no room, is said under
    // pcOperation ("CGUIClass::Method") with its length and comes back as the null
    // string, which its owner takes as the empty text without a line of its own;
    // the buffer then holds the empty text. So one text too long for the heap is
    // refused alone, and the record, the file and their owner go on. Its length
    // is the characters it would have had: with bEntities, those left once its
    // XML entities are unescaped, which the reader of that form does next.
    void BeginString(bool bEntities = false);
    void AddStringByte(unsigned char ubByte);
    eC_String EndString(const char* pcOperation, const char* pcTag);
    // Says that the string of uiLength characters read for pcTag is refused (the
    // caller gives the null string) and gives the buffer back, keeping the empty
    // text in it.
    void RefuseString(const char* pcOperation, const char* pcTag, unsigned int uiLength);

private:
    // The string being taken is no longer held: the bytes the buffer holds of it
    // are counted, as those after them will be.
    void LetGoOfString();
    // The read buffer's text decoded from UTF-8, or refused as EndString says.
    eC_String DecodeReadBuffer(const char* pcOperation, const char* pcTag);
    // The stack of readers, created empty on first need; null when that failed.
    static eC_TArrayStack<CGUIStreamReader*>* GetStack();

    eC_File* m_pkFile;
    unsigned int m_uiReadBufferSize;
    char* m_pcReadBuffer;
    unsigned int m_uiLine;
    FileType_t m_eFileType;
    FileEndianess_t m_eFileEndianess;
    FileAlignment_t m_eFileAlignment;
    eC_String m_kCurrentTag;
    // The string being taken: the bytes the buffer holds, whether it still holds
    // all of them, and the characters of one it could not hold.
    unsigned int m_uiStringBytes;
    bool m_bStringHeld;
    StringOperations::TextCounter m_kStringCounter;
    unsigned int m_uiRefusedTextLength;
    bool m_bPassingOverStrings;
};

#endif
