// Keyboard layout files of any bytes in both forms: the first byte chooses the
// form (bit 0: binary), the next two the keyboard's width and height. Each step
// has a function of its own, so that more keyboards can be driven from the same
// files: the layout model reads the file and lays it out at the chosen size, and
// the button keyboard builds its pages of buttons from it under a root with a
// graphics wrapper; the self-drawn keyboard loads it and is pressed, held, dragged
// and released over its keys.
#include "fuzz/FuzzSupport.h"

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIKeyboard.h"
#include "Include/Core/Control/GUIOnscreenKeyboard.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "controls/GUIOnscreenKeyboardLayout.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "wrappers/FntWrapFreeType.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
struct Input_t
{
    bool bBinary;
    float fWidth;
    float fHeight;
    std::string kFile;
};

// A read-only memory file over the input's file.
std::unique_ptr<eC_MemoryFile> OpenFile(std::string& kFile)
{
    return std::unique_ptr<eC_MemoryFile>(new eC_MemoryFile(kFile.empty() ? nullptr : &kFile[0],
                                                            static_cast<unsigned int>(kFile.size()),
                                                            eC_File::FS_READACCESS));
}

// The layout model: read, laid out, every key rectangle free of NaN.
void DriveLayoutModel(Input_t& kInput)
{
    std::unique_ptr<eC_MemoryFile> pkFile = OpenFile(kInput.kFile);
    std::unique_ptr<CGUIStreamReader> pkReader;
    if (kInput.bBinary)
        pkReader.reset(new CGUIStreamReaderBinary);
    else
        pkReader.reset(new CGUIStreamReaderXML);
    pkReader->SetStreamingFile(pkFile.get());
    CGUIOnscreenKeyboardLayout kLayout;
    Refusable([&]() { kLayout.ReadFromStream(); });
    pkReader->ResetStreamingFile();
    kLayout.CalcKeyRects(kInput.fWidth, kInput.fHeight);
    unsigned char ubIndex = 0;
    kLayout.FindPage(CGUIOnscreenKeyboardLayout::PAGE_NUMERIC, ubIndex);
    for (unsigned int uiPage = 0; uiPage < kLayout.GetNumberOfPages(); ++uiPage)
    {
        const CGUIOnscreenKeyboardLayout::KeyboardPage_t& kPage = *kLayout.GetPage(uiPage);
        for (unsigned int uiRow = 0; uiRow < kPage.kRows.GetQuantity(); ++uiRow)
        {
            const CGUIOnscreenKeyboardLayout::KeyboardLine_t& kRow = *kPage.kRows[uiRow];
            for (unsigned int uiKey = 0; uiKey < kRow.kKeys.GetQuantity(); ++uiKey)
            {
                const CGUIRect& kRect = kRow.kKeys[uiKey]->kRect;
                if (std::isnan(kRect.GetX1()) || std::isnan(kRect.GetX2()) || std::isnan(kRect.GetY2()))
                    __builtin_trap();
            }
        }
    }
}

// The button keyboard: its pages of buttons built from the file under a root.
void DriveButtonKeyboard(Input_t& kInput)
{
    CGUI* pkRoot = new CGUI(0, 0, 64, 48);
    CGUIKeyboard* pkKeyboard = new CGUIKeyboard();
    pkKeyboard->SetWidth(kInput.fWidth);
    pkKeyboard->SetHeight(kInput.fHeight);
    pkRoot->AddObject(pkKeyboard);
    std::unique_ptr<eC_MemoryFile> pkFile = OpenFile(kInput.kFile);
    Refusable([&]() {
        pkKeyboard->LoadLayout(pkFile.get(), kInput.bBinary ? "bin" : "xml");
        pkKeyboard->UpdateButtons();
    });
    delete pkRoot;
}
// The self-drawn keyboard over the file: a press at a key of the top row, the long
// press (sub keys or repeat), a drag across the keyboard, above it and back, and
// the release, the tree committed and the keyboard drawn after each step.
void DriveDrawnKeyboard(Input_t& kInput)
{
    CGUI* pkRoot = new CGUI(0, 0, 64, 48);
    CGUIOnscreenKeyboard* pkKeyboard = new CGUIOnscreenKeyboard();
    pkRoot->AddObject(pkKeyboard);
    pkKeyboard->SetWidth(kInput.fWidth);
    pkKeyboard->SetHeight(kInput.fHeight);
    std::unique_ptr<eC_MemoryFile> pkFile = OpenFile(kInput.kFile);
    pkKeyboard->LoadLayout(pkFile.get(), eC_String(kInput.bBinary ? "bin" : "xml"));
    const float fWidth = kInput.fWidth;
    const float fHeight = kInput.fHeight;
    const auto Draw = [&]() {
        pkRoot->UpdateInvalidation();
        pkKeyboard->DoDraw();
    };
    Draw();
    pkKeyboard->DoButtonDown(fWidth * 0.45f, fHeight * 0.1f);
    Draw();
    pkKeyboard->DoAnimate(1.0f);
    Draw();
    const float afPath[][2] = {{0.45f, -0.2f}, {0.1f, -0.4f}, {0.9f, 0.6f}, {0.3f, 0.95f}, {0.45f, 0.1f}};
    for (const auto& afPoint : afPath)
    {
        const float fTop = pkKeyboard->GetAbsYPos();
        pkKeyboard->DoDrag(0.0f, 0.0f, fWidth * afPoint[0], fTop + pkKeyboard->GetHeight() * afPoint[1]);
        Draw();
        pkKeyboard->DoAnimate(1.0f);
        Draw();
    }
    pkKeyboard->DoButtonUp(fWidth * 0.45f, fHeight * 0.1f);
    Draw();
    delete pkRoot;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    // Buttons request their images and label fonts through the wrappers, which
    // the system always has.
    static bool s_bDisplay = false;
    if (!s_bDisplay && FuzzStartDisplay(CGUICommonEnums::IMAGE_TYPE_RGB565))
    {
        s_bDisplay = true;
        Refusable([]() { CFntWrapFreeType::CreateInstance(64 * 1024, 2, 4); });
    }
    FuzzInput kBytes(pubData, uiSize);
    Input_t kInput;
    kInput.bBinary = (kBytes.Byte() & 1) != 0;
    kInput.fWidth = static_cast<float>(kBytes.Byte()) * 4.0f;
    kInput.fHeight = static_cast<float>(kBytes.Byte()) * 2.0f;
    kInput.kFile = kBytes.Rest();
    DriveLayoutModel(kInput);
    if (s_bDisplay)
    {
        DriveButtonKeyboard(kInput);
        DriveDrawnKeyboard(kInput);
    }
    return 0;
}
