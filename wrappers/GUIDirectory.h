#ifndef GUIDIRECTORY_H
#define GUIDIRECTORY_H

// A directory listing made by the file-system wrapper. A file system without
// directories never makes one.
class CGUIDirectory
{
public:
    // The order of a listing's entries.
    enum SortFlag_t
    {
        SORT_NONE = 0,
        SORT_BY_NAME = 1
    };

    virtual ~CGUIDirectory() {}
};

#endif
