/*
 * Keeps the state every input media shares: a stop-idle flag that any task sets to wake the GUI
 * loop, and an input area whose size and offset are kept as given. A zero width or height takes
 * the physical screen's value when a graphics wrapper is installed.
 */
#include "core/GUIInputMedia.h"

#include "core/GUIComponentManager.h"
#include "wrappers/GfxWrap.h"

void CGUIInputMedia::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}

CGUIInputMedia::CGUIInputMedia()
    : m_bStopIdle(false), m_iWidth(0), m_iHeight(0), m_iXOffset(0), m_iYOffset(0)
{
}

CGUIInputMedia::~CGUIInputMedia() {}

void CGUIInputMedia::StopIdle()
{
    m_bStopIdle.store(true);
}

// The base keeps no events of its own, so it reports none.
unsigned int CGUIInputMedia::GetQueuedEventCount() const
{
    return 0;
}

void CGUIInputMedia::SetSize(const int& iWidth, const int& iHeight)
{
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // Without a graphics wrapper a 0 stays 0. SetSize(0, 272) keeps 272 and takes the screen's
    // width.
    if ((iWidth == 0 || iHeight == 0) && kRegistry.HasGfxWrap())
    {
        CGfxWrap& kGfxWrap = kRegistry.GetGfxWrap();
        if (iWidth == 0)
            m_iWidth = static_cast<int>(kGfxWrap.GetPhysicalScreenWidth());
        if (iHeight == 0)
            m_iHeight = static_cast<int>(kGfxWrap.GetPhysicalScreenHeight());
    }
}

void CGUIInputMedia::GetSize(int& iWidth, int& iHeight) const
{
    iWidth = m_iWidth;
    iHeight = m_iHeight;
}

void CGUIInputMedia::SetOffset(const int& iX, const int& iY)
{
    m_iXOffset = iX;
    m_iYOffset = iY;
}

void CGUIInputMedia::GetOffset(int& iX, int& iY) const
{
    iX = m_iXOffset;
    iY = m_iYOffset;
}

void CGUIComponentManager::SetInputMedia(CGUIInputMedia* pkInputMedia)
{
    Store(ENTRY_INPUTMEDIA, pkInputMedia, &DeleteAs<CGUIInputMedia>);
}
