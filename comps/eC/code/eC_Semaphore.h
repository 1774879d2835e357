#ifndef EC_SEMAPHORE_H
#define EC_SEMAPHORE_H

// A binary semaphore of the kernel, free after Create. Not recursive and not bound
// to an owner: a task that enters twice without leaving blocks itself.
class eC_Semaphore
{
public:
    enum : unsigned int
    {
        WAIT_FOREVER = 0xFFFFFFFFu
    };

    eC_Semaphore();
    ~eC_Semaphore();

    // The name is for debugging on other platforms; it is not used here.
    bool Create(const char* name);
    // Takes the semaphore, waiting at most timeout milliseconds (WAIT_FOREVER: no limit).
    bool Enter(unsigned int timeout = WAIT_FOREVER);
    bool Leave();

private:
    eC_Semaphore(const eC_Semaphore&);
    eC_Semaphore& operator=(const eC_Semaphore&);

    void* m_pHandle;
};

#endif
