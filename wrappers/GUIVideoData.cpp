/*
 * Manages the movie record's two eC_Malloc blocks. The frame table is always owned; the file bytes
 * are freed only while the delete-data flag is set. SetNumberOfFrames discards the old table
 * before allocating, so a failure leaves zero frames and a null table. The index setters drop
 * indices at or past the count, and GetFrameData answers (0, 0) there.
 */
#include "wrappers/GUIVideoData.h"

#include "comps/eC/code/eC_Memory.h"

CGUIVideoData::CGUIVideoData()
    : m_uiWidth(0), m_uiHeight(0), m_ubBytesPerPixel(0), m_uiDataLength(0), m_uiNumberOfFrames(0),
      m_uiMicroSecondsPerFrame(0), m_uiCurrentFrame(0), m_pkFrames(nullptr), m_pubData(nullptr), m_bDeleteData(true)
{
}

CGUIVideoData::~CGUIVideoData()
{
    if (m_bDeleteData && m_pubData != nullptr)
        eC_Free(m_pubData);
    if (m_pkFrames != nullptr)
        eC_Free(m_pkFrames);
}

bool CGUIVideoData::SetNumberOfFrames(const unsigned int& uiCount)
{
    if (m_pkFrames != nullptr)
        eC_Free(m_pkFrames);
    m_pkFrames = nullptr;
    m_uiNumberOfFrames = 0;
    if (uiCount == 0)
        return true;
    // The size is computed in 64 bits because it goes to eC_Malloc as a 32-bit size. With 8-byte
    // entries, 600,000,000 frames need 4,800,000,000 bytes and are refused.
    const unsigned long long ullBytes = static_cast<unsigned long long>(uiCount) * sizeof(FrameEntry_t);
    if (ullBytes > 0xFFFFFFFFull)
        return false;
    m_pkFrames = static_cast<FrameEntry_t*>(eC_Malloc(static_cast<unsigned int>(ullBytes)));
    if (m_pkFrames == nullptr)
        return false;
    for (unsigned int i = 0; i < uiCount; ++i)
        m_pkFrames[i] = FrameEntry_t{0, 0};
    m_uiNumberOfFrames = uiCount;
    return true;
}

void CGUIVideoData::SetFrameOffset(const unsigned int& uiIndex, const unsigned int& uiOffset,
                                   const unsigned int& uiLength)
{
    if (uiIndex < m_uiNumberOfFrames)
        m_pkFrames[uiIndex] = FrameEntry_t{uiOffset, uiLength};
}

void CGUIVideoData::SetCurrentFrame(const unsigned int& uiIndex)
{
    if (uiIndex < m_uiNumberOfFrames)
        m_uiCurrentFrame = uiIndex;
}

void CGUIVideoData::GetFrameData(unsigned int& ruiOffset, unsigned int& ruiLength) const
{
    // The current frame is 0 also for a movie without frames, whose table is empty.
    if (m_uiCurrentFrame >= m_uiNumberOfFrames)
    {
        ruiOffset = 0;
        ruiLength = 0;
        return;
    }
    ruiOffset = m_pkFrames[m_uiCurrentFrame].uiOffset;
    ruiLength = m_pkFrames[m_uiCurrentFrame].uiLength;
}
