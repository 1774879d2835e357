#ifndef GUIIMAGEDATA_H
#define GUIIMAGEDATA_H

#include "core/GUICommonEnums.h"

// Raw pixels handed to the graphics wrapper without an image ID, such as a glyph's
// coverage. With memory type MEMORY_OWNED the record owns its pixels and frees
// them when it goes; with any other type they belong to someone else.
class CGUIImageData
{
public:
    enum MemoryType_t : unsigned char
    {
        MEMORY_OWNED = 0,
        MEMORY_BORROWED = 1
    };

    CGUIImageData();
    ~CGUIImageData();

    void SetWidth(unsigned int uiWidth) { m_uiWidth = uiWidth; }
    void SetHeight(unsigned int uiHeight) { m_uiHeight = uiHeight; }
    // Stores the pointer; the previous pixels are not freed.
    void SetData(unsigned char* pubData) { m_pubData = pubData; }
    void SetMemoryType(MemoryType_t eMemoryType) { m_eMemoryType = eMemoryType; }
    void SetImageType(CGUICommonEnums::ImageType_t eImageType) { m_eImageType = eImageType; }

    unsigned int GetWidth() const { return m_uiWidth; }
    unsigned int GetHeight() const { return m_uiHeight; }
    unsigned char* GetData() const { return m_pubData; }
    MemoryType_t GetMemoryType() const { return m_eMemoryType; }
    CGUICommonEnums::ImageType_t GetImageType() const { return m_eImageType; }

    // Frees the pixels (array delete) and forgets them.
    void DeleteData();

private:
    CGUIImageData(const CGUIImageData&);
    CGUIImageData& operator=(const CGUIImageData&);

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    CGUICommonEnums::ImageType_t m_eImageType;
    unsigned char* m_pubData;
    MemoryType_t m_eMemoryType;
};

#endif
