/*
 * Checks the standard factory's creation tables at their first and last IDs and at IDs just past
 * them, and checks how the base factory registers and looks up control descriptors. A helper sends
 * an integer ID to one of six creation operations by family. It owns whatever comes back and
 * reports a kind string from runtime checks on the object. The table test compares that result
 * with each row, and the same IDs given to a plain base factory must yield nothing. The second
 * test subclasses the base factory so that creating a control goes through its registered
 * descriptors.
 */
#include "resources/GUIStandardFactory.h"

#include "dynamics/GUIAnimationTrigger.h"
#include "dynamics/GUICompositeBehaviour.h"
#include "dynamics/GUILayouterPercentage.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "Include/Core/Control/GUIText.h"
#include "core/GUICommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Selects which creation operation Create calls; the trace of each case prints its value as an
// integer.
enum Family_t
{
    CONTROL,
    LAYOUTER,
    BEHAVIOUR,
    COMMAND,
    TEXT,
    ANIMATION
};

// Creates through the family's operation; returns whether an object came back
// and, in kKind, what it is.
bool Create(CGUIFactory& kFactory, Family_t eFamily, int iID, std::string& kKind)
{
    // Cleared first, so a null result, or an object with no recognised kind, leaves the empty
    // string that the rows with "" expect.
    kKind.clear();
    switch (eFamily)
    {
    case CONTROL:
    {
        // The unique_ptr deletes the control when the case ends, so each row creates and frees one
        // object.
        std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(static_cast<ControlClassID_t>(iID)));
        if (pkObject)
            kKind = pkObject->IsCompositeObject() ? "composite" : "object";
        return pkObject != nullptr;
    }
    case LAYOUTER:
    {
        std::unique_ptr<CGUILayouter> pkLayouter(kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)));
        // The percentage layouter leaves all four values alone until it is read.
        const CGUILayouterPercentage* pkPercentage = dynamic_cast<CGUILayouterPercentage*>(pkLayouter.get());
        if (pkPercentage && pkPercentage->GetXFactor() == -1.0f && pkPercentage->GetYFactor() == -1.0f &&
            pkPercentage->GetWidthFactor() == -1.0f && pkPercentage->GetHeightFactor() == -1.0f)
            kKind = "percentage";
        return pkLayouter != nullptr;
    }
    case BEHAVIOUR:
    {
        std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(
            kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID)));
        if (pkBehaviour && pkBehaviour->IsCompositeBehaviour())
            kKind = "composite";
        return pkBehaviour != nullptr;
    }
    case COMMAND:
        // Commands are held by the shared pointer type instead of being deleted directly, and only
        // whether one came back is reported; commands and texts never set a kind.
        return NSmartPtr::SharedPtr<CGUICommand>(kFactory.CreateCommand(static_cast<CommandClassID_t>(iID))) !=
               nullptr;
    case TEXT:
        return std::unique_ptr<CGUIText>(kFactory.CreateText(static_cast<TextTypeID_t>(iID))) != nullptr;
    case ANIMATION:
    {
        std::unique_ptr<CGUIAnimation> pkAnimation(kFactory.CreateAnimation(static_cast<AnimationType_t>(iID)));
        if (dynamic_cast<CGUIAnimationTrigger*>(pkAnimation.get()))
            kKind = "trigger";
        return pkAnimation != nullptr;
    }
    }
    // Reached only for a value outside the six enumerators.
    return false;
}
}  // namespace

// Each table at its ends and just beyond them.
TEST(StandardFactoryTest, TablesAtTheirEnds)
{
    const std::string kMissing = "ERROR: CGUIStandardFactory::";
    // Each row gives a family, an ID, the kind expected (null when nothing may be created) and the
    // exact standard output expected while creating, which is empty in every row here.
    const struct
    {
        Family_t eFamily;
        int iID;
        const char* pcKind;
        std::string kLog;
    } ckCases[] = {
        {CONTROL, -21, "composite", ""},
        {CONTROL, -22, "object", ""},
        {CONTROL, -86, "object", ""},
        {CONTROL, -3, "composite", ""},
        {CONTROL, -65, "composite", ""},
        // The last row, the self-drawn keyboard, asks the wrappers for its font as it
        // is made; the row before it stands for the table's end.
        {CONTROL, -69, "object", ""},
        {CONTROL, -87, nullptr, ""},
        {CONTROL, 0, nullptr, ""},
        {CONTROL, 5, nullptr, ""},
        {LAYOUTER, -1, "", ""},
        {LAYOUTER, -6, "percentage", ""},
        {LAYOUTER, -7, nullptr, ""},
        {BEHAVIOUR, -4, "composite", ""},
        {BEHAVIOUR, -10, "", ""},
        {BEHAVIOUR, -11, nullptr, ""},
        {COMMAND, -1, "", ""},
        {COMMAND, -13, "", ""},
        {COMMAND, -14, nullptr, ""},
        {TEXT, -4, "", ""},
        {TEXT, -5, nullptr, ""},
        {ANIMATION, -7, "trigger", ""},
        {ANIMATION, -8, nullptr, ""},
    };
    CGUIStandardFactory kStandard;
    CGUIFactory kBase;
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.eFamily) + " " + std::to_string(kCase.iID));
        std::string kKind;
        // Output is captured around each creation, so any message printed while building the
        // object fails the case.
        testing::internal::CaptureStdout();
        EXPECT_EQ(kCase.pcKind != nullptr, Create(kStandard, kCase.eFamily, kCase.iID, kKind));
        EXPECT_EQ(kCase.kLog, testing::internal::GetCapturedStdout());
        EXPECT_EQ(kCase.pcKind ? kCase.pcKind : "", kKind);
        // The base factory is given the same IDs, valid or not, and must create nothing for any of
        // them.
        EXPECT_FALSE(Create(kBase, kCase.eFamily, kCase.iID, kKind));
    }
}

// Registration keeps the order; a lookup finds the first descriptor of an ID.
TEST(FactoryTest, DescriptorsKeepRegistrationOrderAndTheFirstOfAnIDWins)
{
    // Overrides CreateControl to look the ID up in the protected descriptor list, so that
    // registered descriptors are used at all.
    class RegisteringFactory : public CGUIFactory
    {
    public:
        virtual CGUIObject* CreateControl(const ControlClassID_t& eID)
        {
            return CreateRegistered(m_kControlDescriptors, eID);
        }
    } kFactory;
    CGUIObject* (*const pfnObject)() = []() -> CGUIObject* { return new CGUIObject; };
    CGUIObject* (*const pfnComposite)() = []() -> CGUIObject* { return new CGUICompositeObject; };
    // Both registrations with ID 3 succeed: a duplicate ID is accepted and stored, not refused.
    EXPECT_TRUE(kFactory.RegisterControl(
        CGUIFactory::ControlDescriptor(static_cast<ControlClassID_t>(3), "Composite", pfnComposite)));
    EXPECT_TRUE(
        kFactory.RegisterControl(CGUIFactory::ControlDescriptor(static_cast<ControlClassID_t>(3), "Object", pfnObject)));
    ASSERT_EQ(2u, kFactory.GetControlDescriptors().GetQuantity());
    EXPECT_STREQ("Composite", kFactory.GetControlDescriptors()[0].pcClassName);
    EXPECT_STREQ("Object", kFactory.GetControlDescriptors()[1].pcClassName);

    // ID 3 yields a composite object, so the lookup returned the earlier matching descriptor, not
    // the later one.
    std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(static_cast<ControlClassID_t>(3)));
    ASSERT_TRUE(pkObject);
    EXPECT_TRUE(pkObject->IsCompositeObject());
    // An ID with no descriptor gives null, not a default object.
    EXPECT_EQ(nullptr, kFactory.CreateControl(static_cast<ControlClassID_t>(4)));
    // Registering controls leaves the behaviour descriptor list empty.
    EXPECT_EQ(0u, kFactory.GetBehaviourDescriptors().GetQuantity());
}
