#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "dynamics/GUICompositeBehaviour.h"
#include "Include/Core/Control/GUIObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// Logs its deletion and every announced change of its object.
class LogDecorator : public CGUIBehaviourDecorator
{
public:
    LogDecorator(Strings& kLog, const char* pcName, CGUIObject* pkObject = nullptr)
        : CGUIBehaviourDecorator(pkObject), m_kLog(kLog), m_kName(pcName)
    {
    }
    virtual ~LogDecorator() { m_kLog.push_back(m_kName + " deleted"); }
    virtual void AssociatedObjectChanges(CGUIObject* pkNewObject)
    {
        m_kLog.push_back(m_kName + (pkNewObject ? " to object" : " to none"));
    }

    Strings& m_kLog;
    std::string m_kName;
};
}  // namespace

TEST(GUIBehaviourDecorator, AnObjectOwnsItsDecorator)
{
    Strings kLog;
    CGUIObject* pkObject = new CGUIObject();
    LogDecorator* pkFirst = new LogDecorator(kLog, "first", pkObject);
    EXPECT_EQ(pkFirst, pkObject->GetBehaviour());

    // A second decorator replaces and deletes the first.
    LogDecorator* pkSecond = new LogDecorator(kLog, "second");
    pkObject->SetBehaviour(pkSecond);
    EXPECT_EQ(pkSecond, pkObject->GetBehaviour());
    EXPECT_EQ(pkObject, pkSecond->GetAssociatedObject());

    // Moving to another object detaches it from the first one.
    CGUIObject* pkOther = new CGUIObject();
    pkSecond->SetObject(pkOther);
    EXPECT_EQ(nullptr, pkObject->GetBehaviour());
    EXPECT_EQ(pkSecond, pkOther->GetBehaviour());

    // Unattached decorators exist until attached or deleted.
    LogDecorator* pkLoose = new LogDecorator(kLog, "loose");
    EXPECT_EQ(nullptr, pkLoose->GetAssociatedObject());

    // Detached from its object, a decorator no composite holds deletes itself.
    pkSecond->SetObject(nullptr);
    EXPECT_EQ(nullptr, pkOther->GetBehaviour());

    pkObject->SetBehaviour(pkLoose);
    delete pkObject;
    delete pkOther;
    // (A decorator attached by its constructor announces nothing: its own
    // override is not there yet.)
    EXPECT_EQ((Strings{"first to none", "first deleted", "second to object", "second to object",
                       "second to none", "second deleted", "loose to object", "loose to none", "loose deleted"}),
              kLog);
}

TEST(GUIBehaviourDecorator, ACompositeBehaviourTakesItsDecoratorsOffTheirObjects)
{
    Strings kLog;
    CGUIObject kObject;
    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
    kObject.SetBehaviour(pkComposite);
    LogDecorator* pkChild = new LogDecorator(kLog, "child");
    CGUIObject kElsewhere;
    pkChild->SetObject(&kElsewhere);
    kLog.clear();

    pkChild->SetParentBehaviour(pkComposite);
    EXPECT_EQ(nullptr, kElsewhere.GetBehaviour());
    EXPECT_EQ(pkComposite, pkChild->GetParentBehaviour());
    EXPECT_EQ(1u, pkComposite->GetBehaviours().GetQuantity());
    // Inside the composite it works on the composite's object.
    EXPECT_EQ(&kObject, pkChild->GetAssociatedObject());
    EXPECT_EQ((Strings{"child to none"}), kLog);

    // Put on an object directly, it leaves the composite and lives on.
    pkChild->SetObject(&kElsewhere);
    EXPECT_EQ(0u, pkComposite->GetBehaviours().GetQuantity());
    EXPECT_EQ(nullptr, pkChild->GetParentBehaviour());
    EXPECT_EQ(pkChild, kElsewhere.GetBehaviour());

    // Back into the composite; removing it there deletes it.
    pkComposite->AddBehaviour(pkChild, true);
    pkComposite->RemoveBehaviour(pkChild);
    EXPECT_EQ("child deleted", kLog.back());

    // The composite deletes the children it holds; a child deleted on its own
    // leaves the composite first.
    LogDecorator* pkKept = new LogDecorator(kLog, "kept");
    LogDecorator* pkGone = new LogDecorator(kLog, "gone");
    pkComposite->AddBehaviour(pkKept, false);
    pkComposite->AddBehaviour(pkGone, false);
    pkComposite->AddBehaviour(pkGone, false);
    pkComposite->AddBehaviour(nullptr, false);
    EXPECT_EQ(2u, pkComposite->GetBehaviours().GetQuantity());
    delete pkGone;
    EXPECT_EQ(1u, pkComposite->GetBehaviours().GetQuantity());
    kLog.clear();
    kObject.SetBehaviour(nullptr);
    EXPECT_EQ((Strings{"kept deleted"}), kLog);
}

TEST(GUIBehaviourDecorator, ADecoratorOfTheReplacedCompositeBecomesTheObjectsBehaviour)
{
    // Releasing the composite deletes the decorators it holds; the one that replaces it
    // must leave it first, directly held or held by a composite inside it.
    for (bool bNested : {false, true})
    {
        Strings kLog;
        CGUIObject kObject;
        CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
        kObject.SetBehaviour(pkComposite);
        CGUICompositeBehaviour* pkInner = pkComposite;
        if (bNested)
        {
            pkInner = new CGUICompositeBehaviour();
            pkComposite->AddBehaviour(pkInner, false);
        }
        LogDecorator* pkChild = new LogDecorator(kLog, "child");
        pkInner->AddBehaviour(pkChild, false);
        LogDecorator* pkSibling = new LogDecorator(kLog, "sibling");
        pkInner->AddBehaviour(pkSibling, false);
        kLog.clear();

        kObject.SetBehaviour(pkChild);
        EXPECT_EQ(pkChild, kObject.GetBehaviour());
        EXPECT_EQ(&kObject, pkChild->GetAssociatedObject());
        EXPECT_EQ(nullptr, pkChild->GetParentBehaviour());
        EXPECT_EQ((Strings{"child to object", "sibling deleted"}), kLog) << bNested;
    }
}
