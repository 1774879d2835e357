// A font file of any bytes, as the only file of a resource image registered in
// place, read through the FreeType font wrapper as text fields use it: the font
// registered in two sizes (two fonts that share one face), set, a short text
// measured and fitted, and drawn in a rotation the first byte chooses through the
// graphics wrapper onto a small ARGB32 display in memory. The wrapper, its caches
// and the display live as long as the process, as they do on the board.
#include "fuzz/FuzzSupport.h"

#include "comps/eC/code/eC_String.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "wrappers/FntWrapFreeType.h"
#include "wrappers/GfxWrap.h"

#include <vector>

namespace
{
// The display and both wrappers, made once.
bool Start()
{
    FuzzStart();
    static bool s_bStarted = false;
    if (!s_bStarted && FuzzStartDisplay(CGUICommonEnums::IMAGE_TYPE_ARGB8888))
    {
        s_bStarted = true;
        Refusable([]() { CFntWrapFreeType::CreateInstance(64 * 1024, 2, 4); });
    }
    return CGUIComponentManager::GetInstance().HasFntWrap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    uint8_t ubMode = 0;
    std::vector<unsigned char> kImage;
    if (!Start() || !FuzzModeAndFile(pubData, uiSize, "font.ttf", ubMode, kImage))
        return 0;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    CFntWrap& kFnt = kRegistry.GetFntWrap();
    CGfxWrap& kGfx = kRegistry.GetGfxWrap();
    Refusable([&]() {
        CGUIResourceManager& kResources = kRegistry.GetResourceManager();
        const unsigned int uiSize = 4 + (ubMode & 31);
        const CFntWrap::GUIFont_t eStyle = static_cast<CFntWrap::GUIFont_t>((ubMode >> 5) & 1);
        kResources.RegisterFontResource("font.ttf", 1, uiSize, eStyle, false);
        kResources.RegisterFontResource("font.ttf", 2, uiSize * 2 + 1, eStyle, false);
        const eC_String kText("Ag W\xC3\xA9y\xE2\x82\xAC 1");
        for (FontResource_t eFont : {1, 2})
        {
            kFnt.SetFont(eFont);
            float fWidth = 0.0f;
            float fHeight = 0.0f;
            kFnt.RequiredSpace(&kText, fWidth, fHeight);
            unsigned int uiChars = 0;
            kFnt.FittingNumChars(&kText, 20.0f, uiChars, false);
            kFnt.FittingNumChars(&kText, 20.0f, uiChars, true);
            kFnt.SetTextRotation(static_cast<CFntWrap::TextRotation_t>(ubMode >> 6));
            kGfx.SetForegroundColor(0xC0204080u);
            kFnt.Text(2.0f, 3.0f, &kText);
            kFnt.SetTextRotation(CFntWrap::TEXT_ROTATION_0);
        }
    });
    Refusable([&]() {
        kFnt.UnloadFont(2);
        kFnt.UnloadFont(1);
    });
    CGUIResourceManager::DeleteInstance();
    kRegistry.GetResourceFileHandler().DeInit();
    return 0;
}
