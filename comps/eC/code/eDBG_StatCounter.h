#ifndef EDBG_STATCOUNTER_H
#define EDBG_STATCOUNTER_H

// A named statistics counter of the graphics library's stopwatch facility.
class eDBG_StatCounter
{
public:
    enum { NAME_SIZE = 64 };

    // Keeps at most NAME_SIZE - 1 characters of the name, so that it stays terminated.
    eDBG_StatCounter(const char* pcName, unsigned int uiCategory);
    virtual ~eDBG_StatCounter();

    virtual void Add(float fValue) = 0;
    virtual void Set(float fValue) = 0;
    virtual void Show(unsigned int uiDivisor) = 0;
    // Writes the counter's figure as text into a buffer of at least
    // eDBG_COUNTER_TEXT_SIZE bytes; null when there is nothing to report.
    virtual char* Get(char* pcBuffer, unsigned int uiDivisor) = 0;
    // Closes a frame; nothing for counters without a history.
    virtual void Nextframe();

    const char* GetName() const { return m_acName; }
    unsigned int GetCategory() const { return m_uiCategory; }

    eDBG_StatCounter(const eDBG_StatCounter&) = delete;
    eDBG_StatCounter& operator=(const eDBG_StatCounter&) = delete;

private:
    char m_acName[NAME_SIZE];
    unsigned int m_uiCategory;
};

// The buffer size Get needs: a 32-bit millisecond figure with four decimals.
enum { eDBG_COUNTER_TEXT_SIZE = 32 };

#endif
