/*
 * Keeps the process-wide stack of readers and the machinery that every reader form shares: the
 * read buffer that grows or resets, the byte-by-byte string intake and the count check.
 * Constructing a reader pushes it onto the stack that GetStack creates through the component
 * manager, GetInstance hands out the top one, and the destructor pops it. A string is taken by
 * BeginString, then AddStringByte for each byte, then EndString. Bytes go into the buffer until it
 * can no longer double; from then on LetGoOfString switches to counting characters only, and
 * RefuseString reports the lost text and shrinks the buffer back to 128 bytes. While
 * m_bPassingOverStrings is set, AddStringByte and EndString take nothing.
 */
#include "resources/GUIStreamReader.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"

#include <new>

namespace
{
// The size a reset gives the read buffer, and the size an empty buffer first grows to in
// StoreInReadBuffer; doubling starts from here: 128, 256, 512 and so on.
const unsigned int cuiResetBufferSize = 128;
}

// The stack is registered with the component manager on first need and lives as
// long as the process.
eC_TArrayStack<CGUIStreamReader*>* CGUIStreamReader::GetStack()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // The stack is stored in the component manager, so every reader shares one; it is created only
    // on the first call, and later calls return the stored one.
    if (!kRegistry.GetStreamReaderStack())
        kRegistry.SetStreamReaderStack(new eC_TArrayStack<CGUIStreamReader*>(5));
    return kRegistry.GetStreamReaderStack();
}

CGUIStreamReader& CGUIStreamReader::GetInstance()
{
    eC_TArrayStack<CGUIStreamReader*>* pkStack = GetStack();
    // A stack that could not be created and an empty one both mean that no reader is current.
    if (!pkStack || pkStack->IsEmpty())
    {
        CGUITrace::LogError(
            "CGUIStreamReader::GetInstance: No reader initialized. At least one reader needs to be "
            "initialized before requesting the active stream reader.\n");
        throw CGUIException();
    }
    return *pkStack->Top();
}

CGUIStreamReader::CGUIStreamReader(FileType_t eFileType, FileEndianess_t eFileEndianess,
                                   FileAlignment_t eFileAlignment)
    : m_pkFile(nullptr),
      m_uiReadBufferSize(0),
      m_pcReadBuffer(nullptr),
      m_uiLine(1),
      m_eFileType(eFileType),
      m_eFileEndianess(eFileEndianess),
      m_eFileAlignment(eFileAlignment),
      m_uiStringBytes(0),
      m_bStringHeld(false),
      m_uiRefusedTextLength(0),
      m_bPassingOverStrings(false)
{
    eC_TArrayStack<CGUIStreamReader*>* pkStack = GetStack();
    // When the push fails, GetInstance does not return this reader; it keeps returning whatever
    // was on top before, or throws if nothing was.
    if (!pkStack || !pkStack->Push(this))
        CGUITrace::LogError("CGUIStreamReader::CGUIStreamReader: Out of memory, the reader is not current.\n");
}

CGUIStreamReader::~CGUIStreamReader()
{
    eC_TArrayStack<CGUIStreamReader*>* pkStack = CGUIComponentManager::GetInstance().GetStreamReaderStack();
    // Destroying readers in the reverse order of their construction reaches this pop every time.
    if (pkStack && !pkStack->IsEmpty() && pkStack->Top() == this)
    {
        pkStack->Pop();
    }
    else
    {
        CGUITrace::LogError(
            "CGUIStreamReader::~CGUIStreamReader: Destroyed stream reader that is not on top of the "
            "stack. Will try to find and clean it up inside the stack, nevertheless this is a bug "
            "and should be fixed.\n");
        // Every other reader keeps its place in the order.
        if (pkStack)
            pkStack->Remove(this);
    }
    delete[] m_pcReadBuffer;
}

const eC_String& CGUIStreamReader::GetFileSuffix() const
{
    return eC_String::ms_ckEmptyString;
}

ObjectHandle_t CGUIStreamReader::ReadObjectID(const char* pcTag)
{
    return static_cast<ObjectHandle_t>(ReadInt(pcTag));
}

ImageResource_t CGUIStreamReader::ReadImageID(const char* pcTag)
{
    return static_cast<ImageResource_t>(ReadInt(pcTag));
}

TextResource_t CGUIStreamReader::ReadTextID(const char* pcTag)
{
    return static_cast<TextResource_t>(ReadInt(pcTag));
}

FontResource_t CGUIStreamReader::ReadFontID(const char* pcTag)
{
    return static_cast<FontResource_t>(ReadInt(pcTag));
}

SoundResource_t CGUIStreamReader::ReadSoundID(const char* pcTag)
{
    return static_cast<SoundResource_t>(ReadInt(pcTag));
}

GeneralResource_t CGUIStreamReader::ReadGeneralResourceID(const char* pcTag)
{
    return static_cast<GeneralResource_t>(ReadInt(pcTag));
}

DataPoolResource_t CGUIStreamReader::ReadDataPoolID(const char* pcTag)
{
    return static_cast<DataPoolResource_t>(ReadInt(pcTag));
}

GlobalProperty_t CGUIStreamReader::ReadPropertyID(const char* pcTag)
{
    return static_cast<GlobalProperty_t>(ReadInt(pcTag));
}

AnimationHandle_t CGUIStreamReader::ReadAnimationChainID(const char* pcTag)
{
    return static_cast<AnimationHandle_t>(ReadInt(pcTag));
}

void CGUIStreamReader::SetStreamingFile(eC_File* pkFile)
{
    m_pkFile = pkFile;
    // Every file is read header first; until its header says otherwise it is big-endian.
    if (m_pkFile)
        m_pkFile->SetEndian(eC_File::FS_BIGENDIAN);
    // Line counting restarts with each attached file, so reported lines belong to the current
    // file.
    m_uiLine = 1;
}

void CGUIStreamReader::ResetStreamingFile()
{
    m_pkFile = nullptr;
    m_uiLine = 1;
}

void CGUIStreamReader::ResizeReadBuffer(bool bReset)
{
    unsigned int uiNewSize;
    if (bReset)
    {
        // Already at the reset size: nothing is freed or allocated, and the contents stay.
        if (m_uiReadBufferSize == cuiResetBufferSize)
            return;
        uiNewSize = cuiResetBufferSize;
    }
    else
    {
        // Doubling beyond the 32-bit size is refused like an exhausted heap.
        if (m_uiReadBufferSize == 0 || m_uiReadBufferSize > 0x7FFFFFFFu)
            return;
        // For example, 256 becomes 512; the check above keeps this product within 32 bits, and a
        // size of 0 is excluded because doubling it would stay 0.
        uiNewSize = m_uiReadBufferSize * 2;
    }

    // With std::nothrow an exhausted heap yields null, so the old buffer and size stay as they
    // were; callers detect the failure by the unchanged size.
    char* pcNewBuffer = new (std::nothrow) char[uiNewSize];
    if (!pcNewBuffer)
        return;
    if (!bReset)
        eC_Memcpy(pcNewBuffer, m_pcReadBuffer, m_uiReadBufferSize);
    delete[] m_pcReadBuffer;
    m_pcReadBuffer = pcNewBuffer;
    m_uiReadBufferSize = uiNewSize;
}

bool CGUIStreamReader::StoreInReadBuffer(unsigned int uiIndex, char cByte)
{
    // Example: index 300 with an empty buffer resets it to 128, then doubles to 256, then 512, and
    // the byte lands at 300.
    while (uiIndex >= m_uiReadBufferSize)
    {
        const unsigned int uiOldSize = m_uiReadBufferSize;
        if (uiOldSize == 0)
            ResizeReadBuffer(true);
        else
            ResizeReadBuffer(false);
        // An unchanged size means the resize failed; without this check the loop would never end.
        if (m_uiReadBufferSize == uiOldSize)
            return false;
    }
    m_pcReadBuffer[uiIndex] = cByte;
    return true;
}

void CGUIStreamReader::BeginString(bool bEntities)
{
    // Each string starts from a 128-byte buffer, so a long earlier text does not keep its large
    // buffer.
    ResizeReadBuffer(true);
    m_uiStringBytes = 0;
    m_bStringHeld = true;
    m_kStringCounter = StringOperations::TextCounter(bEntities);
    // A new string clears the previous refusal, so GetRefusedTextLength only ever speaks of the
    // last string.
    m_uiRefusedTextLength = 0;
}

void CGUIStreamReader::AddStringByte(unsigned char ubByte)
{
    if (m_bPassingOverStrings)
        return;
    if (m_bStringHeld)
    {
        if (StoreInReadBuffer(m_uiStringBytes, static_cast<char>(ubByte)))
        {
            ++m_uiStringBytes;
            return;
        }
        // The buffer cannot grow (it doubles, holding the old one meanwhile): the
        // text is refused, and only its length is still needed for its line.
        LetGoOfString();
    }
    // Reached both for strings already let go and for the byte that just failed to fit, so no byte
    // goes uncounted.
    m_kStringCounter.Add(ubByte);
}

void CGUIStreamReader::LetGoOfString()
{
    m_bStringHeld = false;
    // The held bytes are counted first, so the counter sees the text in order before later bytes
    // arrive through AddStringByte.
    for (unsigned int i = 0; i < m_uiStringBytes; ++i)
        m_kStringCounter.Add(static_cast<unsigned char>(m_pcReadBuffer[i]));
}

eC_String CGUIStreamReader::EndString(const char* pcOperation, const char* pcTag)
{
    if (m_bPassingOverStrings)
    {
        // The buffer can still be null when nothing was ever allocated; otherwise it is left
        // holding the empty text.
        if (m_pcReadBuffer)
            m_pcReadBuffer[0] = 0;
        return eC_String();
    }
    // The terminating zero needs its own slot; once it fits, the buffer is a C string ready to
    // decode.
    if (m_bStringHeld && StoreInReadBuffer(m_uiStringBytes, 0))
        return DecodeReadBuffer(pcOperation, pcTag);
    // Its terminator found no room.
    if (m_bStringHeld)
        LetGoOfString();
    const unsigned int uiLength = m_kStringCounter.GetCount();
    // Only a string that was let go gets here; a character count above zero means real text was
    // lost and must be refused.
    if (uiLength > 0)
    {
        RefuseString(pcOperation, pcTag, uiLength);
        return eC_String();
    }
    // Decoded, a text of no character (not UTF-8, say) would be the empty text.
    if (m_pcReadBuffer)
        m_pcReadBuffer[0] = 0;
    // Unlike the null string returned for a refusal, this is the empty text, taken as a value of
    // its own.
    return eC_String("");
}

eC_String CGUIStreamReader::DecodeReadBuffer(const char* pcOperation, const char* pcTag)
{
    const char* pcText = GetReadBuffer();
    eC_String kText(pcText, 0, eC_String::eUTF8);
    // A null result from a non-null buffer is taken to mean that the decoded text found no room.
    if (kText.IsNull() && pcText)
    {
        // Counted as a text the buffer could not hold.
        LetGoOfString();
        // The length is given in counted characters, the same measure used for a text the buffer
        // could not hold.
        RefuseString(pcOperation, pcTag, m_kStringCounter.GetCount());
    }
    return kText;
}

void CGUIStreamReader::RefuseString(const char* pcOperation, const char* pcTag, unsigned int uiLength)
{
    // Kept for GetRefusedTextLength until the next BeginString.
    m_uiRefusedTextLength = uiLength;
    // The buffer may have grown to megabytes for the text: what comes after it
    // needs that room.
    ResizeReadBuffer(true);
    if (m_pcReadBuffer)
        m_pcReadBuffer[0] = 0;
    CGUITextIntake::Refuse(pcOperation, uiLength, pcTag ? pcTag : "", "it is refused.\n");
}

unsigned int CGUIStreamReader::GetRemainingBytes() const
{
    return m_pkFile ? m_pkFile->GetRemainingBytes() : 0;
}

unsigned int CGUIStreamReader::GetMinimumValueSize() const
{
    // By default each value takes at least one byte; the binary form raises this to its slot size.
    return 1;
}

bool CGUIStreamReader::CheckCount(unsigned int uiCount, unsigned int uiValuesPerItem,
                                  const char* pcCaller) const
{
    // The multiplication is done in 64 bits so that a huge count times values per item cannot
    // wrap; a per-item count of zero is treated as one.
    const unsigned long long ullValues = static_cast<unsigned long long>(uiCount) *
                                         (uiValuesPerItem ? uiValuesPerItem : 1u);
    const unsigned int uiRemaining = GetRemainingBytes();
    const unsigned int uiMinimumSize = GetMinimumValueSize();
    // Example: 10 items of 3 values with 100 bytes left and a minimum size of 4 gives 30 values
    // against 100 / 4 = 25 slots, so the count is refused.
    if (ullValues <= uiRemaining / (uiMinimumSize ? uiMinimumSize : 1u))
        return true;
    CGUITextIntake::Say(pcCaller ? pcCaller : "CGUIStreamReader::CheckCount",
                        "Count %u does not fit into the %u bytes left in the file.\n", uiCount, uiRemaining);
    return false;
}
