/*
 * Constructs an empty RGBA8888 record and array-deletes its pixels on destruction only while it
 * owns them.
 */
#include "wrappers/GUIImageData.h"

CGUIImageData::CGUIImageData()
    : m_uiWidth(0), m_uiHeight(0), m_eImageType(CGUICommonEnums::IMAGE_TYPE_RGBA8888), m_pubData(nullptr),
      m_eMemoryType(MEMORY_OWNED)
{
}

CGUIImageData::~CGUIImageData()
{
    if (m_eMemoryType == MEMORY_OWNED)
        DeleteData();
}

void CGUIImageData::DeleteData()
{
    delete[] m_pubData;
    m_pubData = nullptr;
}
