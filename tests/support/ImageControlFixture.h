#ifndef IMAGE_CONTROL_FIXTURE_H
#define IMAGE_CONTROL_FIXTURE_H

#include "core/GUICommand.h"
#include "core/GUIMouseEvent.h"
#include "core/GUIObserver.h"
#include "core/GUIValue.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStandardFactory.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/TextFixture.h"

#include <algorithm>
#include <string>
#include <vector>

// Controls with images on the recording wrappers: the text fixture, the standard
// factory, and images 1 to 9 registered as "imageN.png" (loaded by their first
// request, unloaded by their last release). The global colours -13, -12 and -11
// are 0xFF000013, 0xFF000012 and 0xFF000011.
class ImageControlFixture : public TextFixture
{
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
        kRegistry.GetFactoryManager().AddUserFactory(new CGUIStandardFactory, true);
        for (ImageResource_t eImage = 1; eImage <= 9; ++eImage)
            Resources().RegisterImageResource(("image" + std::to_string(eImage) + ".png").c_str(), eImage, false);
        m_pkGfx->m_kLoads.clear();
        CGUIProperties& kProperties = kRegistry.GetProperties();
        kProperties.SetGlobalColorProperty(-13, 0xFF000013u);
        kProperties.SetGlobalColorProperty(-12, 0xFF000012u);
        kProperties.SetGlobalColorProperty(-11, 0xFF000011u);
    }
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
        TextFixture::TearDown();
    }

    // Entries of the load records that are the text, with or without " locked".
    unsigned int CountLoads(const std::string& kText) const
    {
        return static_cast<unsigned int>(
            std::count_if(m_pkGfx->m_kLoads.begin(), m_pkGfx->m_kLoads.end(),
                          [&](const std::string& kLoad) { return kLoad == kText || kLoad == kText + " locked"; }));
    }

    static CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }

    // How often the image was loaded and unloaded since the records were cleared.
    unsigned int Loads(ImageResource_t eImage) const
    {
        return CountLoads("image" + std::to_string(eImage) + ".png " + std::to_string(eImage));
    }
    unsigned int Unloads(ImageResource_t eImage) const { return CountLoads("unload " + std::to_string(eImage)); }

    // The requests held on the image, found by releasing it until it unloads; the
    // image is gone afterwards. Call it last, on an image loaded once.
    unsigned int TakeRequests(ImageResource_t eImage)
    {
        if (Loads(eImage) == 0 || Unloads(eImage) != 0)
            return 0;
        unsigned int uiCount = 0;
        while (Unloads(eImage) == 0 && uiCount < 20)
        {
            Resources().FreeImageResource(eImage);
            ++uiCount;
        }
        return uiCount;
    }

    // A pointer event at the absolute point through the event handler:
    // EVENT_LEFT_BUTTON_DOWN, EVENT_POINTER_MOVE (with the button held) or
    // EVENT_LEFT_BUTTON_UP.
    static void Pointer(unsigned int uiType, int iX, int iY)
    {
        CGUIMouseEvent kEvent(uiType, iX, iY, uiType != EVENT_LEFT_BUTTON_UP, false, 0, 0.0f);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kEvent);
    }
    // A press and a release at the point.
    static void Tap(int iX, int iY)
    {
        Pointer(EVENT_LEFT_BUTTON_DOWN, iX, iY);
        Pointer(EVENT_LEFT_BUTTON_UP, iX, iY);
    }

    // A dialog file loaded through the factories, in the XML or the binary form.
    static CGUIObject* LoadDialog(const std::string& kFile, bool bBinary);

    // Loads the image with the size (the test's own request, which TakeRequests counts).
    void MakeImage(ImageResource_t eImage, unsigned int uiWidth, unsigned int uiHeight)
    {
        Resources().RequestImageResource(eImage);
        m_pkGfx->SetImageSize(eImage, uiWidth, uiHeight);
    }
};

// Counts its runs.
class CountingCommand : public CGUICommand
{
public:
    CountingCommand() : CGUICommand(0, 0, true) {}
    virtual void Do() { ++m_uiRuns; }
    unsigned int m_uiRuns = 0;
};

// A common object record of version 6 with the rectangle and alpha, object ID 7
// (or the one given), without behaviour and layouter.
void AddControlObjectRecord(MemoryStreamReader& kReader, const CGUIRect& kRect, int iAlpha = 255,
                            bool bGrayedOut = false, unsigned int uiID = 7);

// The values an object's data-pool connector (or another subject) passes on to its
// observers: as integers, and as "kind value" ("bool 1", "int 0", "uint 2", other
// kinds by number).
class ValueRecorder : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, unsigned int, unsigned int) override
    {
        m_vValues.push_back(kValue.ToInt());
        const CGUIValue::GUIValue_t eType = kValue.GetType();
        const std::string kKind = eType == CGUIValue::VALUE_BOOL   ? "bool"
                                  : eType == CGUIValue::VALUE_INT  ? "int"
                                  : eType == CGUIValue::VALUE_UINT ? "uint"
                                                                   : std::to_string(eType);
        m_vTyped.push_back(kKind + " " + std::to_string(kValue.ToInt()));
    }
    std::vector<int> m_vValues;
    std::vector<std::string> m_vTyped;
};

#endif
