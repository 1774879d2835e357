#ifndef GUIDELETENOTIFICATION_H
#define GUIDELETENOTIFICATION_H

// Lets a method that calls out of its object learn whether a call destroyed the
// object: the method keeps a Guard on its stack for as long as it calls out, and
// looks at it after every call; once it says the object is gone, the method
// touches nothing of the object any more and returns.
//
// Guards nest (a call out may come back into the same object): the destruction
// marks every guard that is open, the innermost directly and each outer one as
// the inner ones close.
class CGUIDeleteNotification
{
public:
    class Guard
    {
    public:
// The watched object keeps the guard's address only while the guard lives (its
// destructor takes it back), which GCC's dangling-pointer analysis cannot see.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit Guard(CGUIDeleteNotification& kWatched)
            : m_pkWatched(&kWatched), m_pbOuter(kWatched.m_pbDeleted), m_bDeleted(false)
        {
            kWatched.m_pbDeleted = &m_bDeleted;
        }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
        ~Guard()
        {
            if (!m_bDeleted)
                m_pkWatched->m_pbDeleted = m_pbOuter;
            else if (m_pbOuter)
                *m_pbOuter = true;
        }
        bool IsDeleted() const { return m_bDeleted; }

        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        CGUIDeleteNotification* m_pkWatched;
        bool* m_pbOuter;
        bool m_bDeleted;
    };

    CGUIDeleteNotification() : m_pbDeleted(nullptr) {}
    virtual ~CGUIDeleteNotification()
    {
        if (m_pbDeleted)
            *m_pbDeleted = true;
    }

    CGUIDeleteNotification(const CGUIDeleteNotification&) = delete;
    CGUIDeleteNotification& operator=(const CGUIDeleteNotification&) = delete;

private:
    // The flag of the innermost open guard, null when none is open.
    bool* m_pbDeleted;
};

#endif
