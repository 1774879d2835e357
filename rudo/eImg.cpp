#include "rudo/eImg.h"

#include "rudo/rUDO_Bitmap.h"

#include "comps/eC/code/GUITrace.h"

eImg_Bitmap::~eImg_Bitmap()
{
    if (m_ubOwned == 0)
        return;
    if (m_pkColor != nullptr)
        m_pkColor->Release();
    if (m_pkAlpha != nullptr)
        m_pkAlpha->Release();
}

void eImg::Init() {}

void eImg::Exit() {}

bool eImg::Load_Img(eC_File*, rUDO_Screen*, eImg_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int,
                    unsigned int)
{
    CGUITrace::LogError("eImg::Load_Img: no image decoder is installed; the image is not loaded.\n");
    return false;
}
