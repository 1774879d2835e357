#ifndef GUIINPUTMEDIA_H
#define GUIINPUTMEDIA_H

#include <atomic>

class CGUIEvent;

// The one source of input events for the main loop. The loop asks for the next
// event and lets the input media wait at most the loop's idle time for one;
// whatever needs the loop to run earlier (a touch, a queued command, a changed
// data-pool value) calls StopIdle from its own task, and the wait ends soon after.
//
// Installed by the start-up through the component manager before the GUI runs.
class CGUIInputMedia
{
public:
    // Deletes the installed input media.
    static void DeleteInstance();

    // Waits at most uiIdleTime milliseconds for input and returns the next event,
    // which the caller owns, or null. A set stop-idle flag ends the wait; the GUI
    // task clears it.
    virtual CGUIEvent* GetEvent(unsigned int uiIdleTime) = 0;

    // Sets the stop-idle flag: the wake-up of the main loop. Any task may call it.
    virtual void StopIdle();

    // The input area's size and offset in pixels, 0 at construction. A size of 0
    // stands for the physical screen's width or height.
    virtual void SetSize(const int& iWidth, const int& iHeight);
    virtual void GetSize(int& iWidth, int& iHeight) const;
    virtual void SetOffset(const int& iX, const int& iY);
    virtual void GetOffset(int& iX, int& iY) const;

    virtual ~CGUIInputMedia();

    // How many events GetEvent still holds for the GUI task, all reported before this
    // call; 0 for an input media that keeps none. GUI task. After the destructor, so
    // that the other operations keep their places in the virtual table.
    virtual unsigned int GetQueuedEventCount() const;

protected:
    CGUIInputMedia();

    // Written by any task, read and cleared by the GUI task only: the waiting task
    // polls it between short sleeps.
    std::atomic<bool> m_bStopIdle;

private:
    CGUIInputMedia(const CGUIInputMedia&);
    CGUIInputMedia& operator=(const CGUIInputMedia&);

    int m_iWidth;
    int m_iHeight;
    int m_iXOffset;
    int m_iYOffset;
};

#endif
