// Between the host kernel's own files: state that outlives the process's static
// destructors.
#ifndef HOST_NEVER_DESTROYED_H
#define HOST_NEVER_DESTROYED_H

#include <new>

// The one instance of T, built on first use and never destroyed. The host's tasks
// are detached threads: one may still be ending (a task that returned, a sleep on
// the test clock) while the process runs its static destructors after main.
template <typename T>
T& HostNeverDestroyed()
{
    alignas(T) static unsigned char s_aucStorage[sizeof(T)];
    static T* s_pkInstance = new (s_aucStorage) T();
    return *s_pkInstance;
}

#endif
