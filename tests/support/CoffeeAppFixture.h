/*
 * Supplies helpers that build the coffee machine's screens in code, drive the application root and
 * read back its state. Screens are full-size composites under the root, and objects are added to
 * them by ID. The helpers then look objects up by ID to read gauge indices and texts. Call and
 * Ticks feed the root directly, and TakeQueue turns the queued transition commands into strings
 * and then clears the command handler.
 */
#ifndef COFFEE_APP_FIXTURE_H
#define COFFEE_APP_FIXTURE_H

#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIIconButton.h"
#include "Include/Core/Control/GUIImage.h"
#include "Include/Core/Control/GUIImageStack.h"
#include "Include/Core/Control/GUISlider.h"
#include "Include/Core/Control/GUITextField.h"
#include "app/CallApplicationAPICmd.h"
#include "app/DemoProduct.h"
#include "app/MyGUI.h"
#include "core/GUICommandHandler.h"
#include "core/GUIProfiler.h"
#include "dynamics/GUITransitionCmd.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/ResourceImage.h"
#include "tests/support/StringText.h"

#include <string>
#include <vector>

// The coffee machine's GUI root on the recording wrappers, built without a
// configuration (so no start dialog) over an image holding "English.lng" and
// "German.lng", whose text k reads "enk" or "dek".
// Screens and their objects are added in code with the IDs the dialogs use.
class CoffeeAppFixture : public ImageControlFixture
{
protected:
    // The resource image is installed before the root is constructed, and the root is kept typed
    // so that the helpers can reach its API and animation calls.
    CGUI* MakeRoot() override
    {
        m_kImage.Install({{"English.lng", Language("en")}, {"German.lng", Language("de")}});
        m_pkApp = new CMyGUI(0, 0, 800, 480);
        return m_pkApp;
    }
    void TearDown() override
    {
        CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
        // Clears the command handler before the base teardown, so no queued command outlives the
        // root; a profiler in the registry is deleted afterwards.
        kRegistry.GetCommandHandler().DeInit();
        ImageControlFixture::TearDown();
        if (kRegistry.HasProfiler())
            delete &kRegistry.GetProfiler();
    }

    static std::string Language(const std::string& kPrefix)
    {
        std::string kText;
        for (int i = 1; i <= 30; ++i)
            kText += kPrefix + std::to_string(i) + "\n";
        return kText;
    }

    CGUICompositeObject* AddScreen(ObjectHandle_t uiScreen)
    {
        // A composite the size of the whole root, with the root as its parent and the dialog's ID.
        return new CGUICompositeObject(m_pkApp, 0, 0, 800, 480, uiScreen);
    }
    // The stock gauges 68, 69, 70 and 122 of a screen, each of three images.
    static void AddGauges(CGUICompositeObject* pkScreen)
    {
        for (ObjectHandle_t uiGauge : {68, 69, 70, 122})
        {
            CGUIImageStack* pkStack = new CGUIImageStack;
            // Each gauge's stack gets image IDs 1 to 3.
            const ImageResource_t aeImages[] = {1, 2, 3};
            pkStack->SetImages(aeImages, 3);
            pkStack->SetID(uiGauge);
            pkScreen->AddObject(pkStack);
        }
    }
    static std::string Gauges(CGUICompositeObject* pkScreen)
    {
        std::string kText;
        for (ObjectHandle_t uiGauge : {68, 69, 70, 122})
            kText += std::to_string(Object<CGUIImageStack>(pkScreen, uiGauge)->GetAnimationIndex());
        return kText;
    }
    static CGUITextField* AddText(CGUICompositeObject* pkScreen, ObjectHandle_t uiID)
    {
        // An empty text field, 100 by 20, at the screen's origin.
        return new CGUITextField(pkScreen, 0, 0, 100, 20, "", false, 0, uiID);
    }
    static CGUIImage* AddImage(CGUICompositeObject* pkScreen, ObjectHandle_t uiID, bool bInvisible)
    {
        CGUIImage* pkImage = new CGUIImage;
        pkImage->SetID(uiID);
        pkImage->SetInvisible(bInvisible);
        pkScreen->AddObject(pkImage);
        return pkImage;
    }
    static CGUIButton* AddButton(CGUICompositeObject* pkScreen, ObjectHandle_t uiID, bool bGrayedOut)
    {
        // The button has no command, so clicking it does not queue anything.
        CGUIButton* pkButton =
            new CGUIButton(pkScreen, 0, 0, 50, 30, "", NSmartPtr::SharedPtr<CGUICommand>(), uiID);
        pkButton->SetGrayedOut(bGrayedOut);
        return pkButton;
    }
    static CGUISlider* AddSlider(CGUICompositeObject* pkScreen, ObjectHandle_t uiID, int iMaximum)
    {
        // The slider starts at 0 with a minimum of 0, a step of 1 and iMaximum as the top of the
        // range.
        return new CGUISlider(pkScreen, CGUIRect(0, 0, 200, 20), 0, 0, iMaximum, 1, CGUIRange::BASE_AT_MINIMUM,
                              CGUICommonEnums::OR_HORIZONTAL, uiID);
    }
    template <typename Object_t>
    static Object_t* Object(CGUICompositeObject* pkScreen, ObjectHandle_t uiID)
    {
        // Gives null when no object has the ID or the object is of another class.
        return dynamic_cast<Object_t*>(pkScreen->GetObjectByID(uiID, false));
    }
    static std::string TextOf(CGUICompositeObject* pkScreen, ObjectHandle_t uiID)
    {
        CGUITextField* pkField = Object<CGUITextField>(pkScreen, uiID);
        // Gives "?" when the field is missing or has no label.
        return pkField && pkField->GetLabel() ? ToStd(pkField->GetLabel()->GetText()) : "?";
    }

    // Goes straight to the root's API handler, without any command queue.
    void Call(const char* pcAPI, const char* pcParam = "") { m_pkApp->DoCallAPI(pcAPI, pcParam); }
    void Ticks(int iCount, float fStep = 1.0f)
    {
        // Each step advances the root's animation by fStep.
        for (int i = 0; i < iCount; ++i)
            m_pkApp->DoAnimate(fStep);
    }

    // The queued commands, each a transition as "type time source>dialog" followed
    // by its API calls, or "?" for anything else; the queue is emptied.
    static std::vector<std::string> TakeQueue()
    {
        CGUICommandHandler& kHandler = CGUIComponentManager::GetInstance().GetCommandHandler();
        std::vector<std::string> kQueue;
        const auto kCommands = kHandler.GetQueuedCommands();
        for (auto* pkNode = kCommands.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            const CGUITransitionCmd* pkTransition = dynamic_cast<const CGUITransitionCmd*>(pkNode->value.get());
            // Commands other than transitions are reported only as "?".
            if (!pkTransition)
            {
                kQueue.push_back("?");
                continue;
            }
            // For example, transition type 2 of time 300 from object 5 gives "2 300 5>" followed
            // by the dialog file name.
            std::string kText = std::to_string(pkTransition->GetTransitionType()) + " " +
                                std::to_string(pkTransition->GetTransitionTime()) + " " +
                                std::to_string(pkTransition->GetSourceObjectID()) + ">" +
                                ToStd(pkTransition->GetDestDialogFileName());
            const auto& kCalls = pkTransition->GetAdditionalCmds();
            for (auto* pkCall = kCalls.GetFirstNode(); pkCall; pkCall = pkCall->pNext)
            {
                const CallApplicationAPICmd* pkAPI = dynamic_cast<const CallApplicationAPICmd*>(pkCall->value.pkCommand.get());
                // Each additional command is shown as "API(param)" when it is an application-API
                // call and as " ?" otherwise.
                kText += pkAPI ? " " + ToStd(pkAPI->GetAPI()) + "(" + ToStd(pkAPI->GetParam()) + ")" : " ?";
            }
            kQueue.push_back(kText);
        }
        // Emptying the handler means the next TakeQueue sees only the commands queued after this
        // one.
        kHandler.DeInit();
        return kQueue;
    }

    InstalledResourceImage m_kImage;
    // Set by MakeRoot; it stays null until then.
    CMyGUI* m_pkApp = nullptr;
};

#endif
