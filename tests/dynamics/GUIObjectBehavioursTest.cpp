#include "dynamics/GUIObjectStateBehaviour.h"
#include "dynamics/GUIObjectVisualsBehaviour.h"
#include "dynamics/GUITabSwitchBehaviour.h"

#include "dynamics/GUILayouterAnchor.h"
#include "tests/support/BehaviourFixture.h"
#include "tests/support/LayoutGeometry.h"

#include <string>
#include <vector>

namespace
{
class ObjectBehaviourTest : public BehaviourTest
{
protected:
    void SetUp() override
    {
        BehaviourTest::SetUp();
        m_pkButton = new CGUIObject(m_pkRoot, 0, 0, 40, 40, 1);
        m_pkPanel = new CGUICompositeObject(m_pkRoot, 100, 100, 300, 200, 2);
        for (ObjectHandle_t uiID = 3; uiID <= 5; ++uiID)
            new CGUIObject(m_pkPanel, 10.0f * uiID, 10, 20, 20, uiID);
    }

    // The states of the panel and its children, a word each: f(ocussable),
    // i(nvisible), g(rayed out), d(isabled), or -.
    std::string States() const
    {
        std::string kStates;
        for (unsigned int i = 0; i <= m_pkPanel->GetNumberOfChildren(); ++i)
        {
            const CGUIObject* pkObject = i == 0 ? m_pkPanel : m_pkPanel->GetChild(i - 1);
            kStates += std::string(kStates.empty() ? "" : " ") + (pkObject->GetFocussable() ? "f" : "-") +
                       (pkObject->IsInvisible() ? "i" : "-") + (pkObject->IsGrayedOut() ? "g" : "-") +
                       (pkObject->IsDisabled() ? "d" : "-");
        }
        return kStates;
    }

    // The record in the reader becomes the button's behaviour.
    CGUIBehaviourDecorator* Attach(MemoryStreamReader& kReader)
    {
        CGUIBehaviourDecorator* pkBehaviour = LoadBehaviour(kReader).release();
        m_pkButton->SetBehaviour(pkBehaviour);
        return pkBehaviour;
    }

    // Clicks the button through the event handler, with its behaviour's clone
    // attached when bClone.
    void Click(bool bClone = false)
    {
        if (bClone)
            m_pkButton->SetBehaviour(m_pkButton->GetBehaviour()->Clone());
        Handler().ExecuteClickHandler(m_pkButton);
    }

    CGUIObject* m_pkButton = nullptr;
    CGUICompositeObject* m_pkPanel = nullptr;
};

void AddStateRecord(MemoryStreamReader& kReader, int iVersion, ObjectHandle_t uiID, bool bToggle, const char* pcFlags)
{
    const std::string kFlags(pcFlags);
    const auto Has = [&](char c) { return kFlags.find(c) != std::string::npos; };
    kReader.AddTag("GUIObjectStateBehaviour").Add("BehaviourClassID", -5).Add("ClassVersion", iVersion);
    kReader.Add("ObjectID", uiID);
    if (iVersion >= 2)
        kReader.Add("Toggle", bToggle).Add("Focussable", Has('f'));
    else
        kReader.Add("Foccusable", Has('f'));
    kReader.Add("Invisible", Has('i')).Add("GrayedOut", Has('g')).Add("Disabled", Has('d'));
    kReader.AddTag("/GUIObjectStateBehaviour");
}
}  // namespace

// Set mode sets all four states on the object and its descendants; toggle mode
// inverts those given, each as the object has it; an old record spells
// "Foccusable" and has no toggle. An unknown object is passed over.
TEST_F(ObjectBehaviourTest, ObjectStateSetsOrTogglesTheStates)
{
    m_pkPanel->GetChild(1)->SetGrayedOut(true);
    m_pkPanel->GetChild(2)->SetDisabled(true);
    const struct
    {
        int iVersion;
        ObjectHandle_t uiID;
        bool bToggle;
        const char* pcFlags;
        const char* pcFirst;
        const char* pcSecond;
    } akCases[] = {
        {2, 2, false, "", "---- ---- ---- ----", "---- ---- ---- ----"},
        {2, 2, false, "gd", "--gd --gd --gd --gd", "--gd --gd --gd --gd"},
        {1, 2, false, "fi", "fi-- fi-- fi-- fi--", "fi-- fi-- fi-- fi--"},
        {2, 2, true, "i", "f--- f--- f--- f---", "fi-- fi-- fi-- fi--"},
        {2, 4, true, "gi", "fi-- fi-- f-g- fi--", "fi-- fi-- fi-- fi--"},
        {0, 4, false, "d", "fi-- fi-- ---d fi--", "fi-- fi-- ---d fi--"},
        // An invisible object is never focussable: toggling makes it focussable.
        {2, 2, true, "f", "fi-- fi-- f--d fi--", "fi-- fi-- f--d fi--"},
        {2, 9, false, "fi", "fi-- fi-- f--d fi--", "fi-- fi-- f--d fi--"},
    };
    m_pkPanel->SetFocussable(true, true);
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(std::to_string(kCase.iVersion) + " " + kCase.pcFlags);
        MemoryStreamReader kReader;
        AddStateRecord(kReader, kCase.iVersion, kCase.uiID, kCase.bToggle, kCase.pcFlags);
        Attach(kReader);
        Click();
        EXPECT_EQ(kCase.pcFirst, States());
        Click(true);
        EXPECT_EQ(kCase.pcSecond, States());
    }
}

// The target moves, sizes and fades at the click, each part when active; a
// composite lays out its children; a target that is not finite in the record is 0.
TEST_F(ObjectBehaviourTest, ObjectVisualsChangeTheTargetAtOnce)
{
    CGUIObject* pkPinned = m_pkPanel->GetChild(2);
    (new CGUILayouterAnchor(pkPinned))->SetAnchors(false, true, false, true);
    const struct
    {
        ObjectHandle_t uiTarget;
        bool bPosition;
        const char* pcX;
        bool bSize;
        const char* pcWidth;
        bool bAlpha;
        const char* pcGeometry;
        unsigned int uiAlpha;
    } akCases[] = {
        {2, false, "7", false, "350", true, "100,100 300x200 pinned 50,10 20x20", 128},
        {2, true, "7", true, "350", false, "7,8 350x250 pinned 100,60 20x20", 128},
        {2, true, "1e39", false, "350", false, "0,8 350x250 pinned 100,60 20x20", 128},
        {2, false, "7", true, "1e39", false, "0,8 0x250 pinned -250,60 20x20", 128},
        {9, true, "7", true, "350", true, "0,8 0x250 pinned -250,60 20x20", 128},
        {0, true, "7", true, "350", true, "0,8 0x250 pinned -250,60 20x20", 128},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(std::string(kCase.pcX) + " " + kCase.pcWidth);
        MemoryStreamReader kReader;
        kReader.AddTag("GUIObjectVisualsBehaviour").Add("BehaviourClassID", -9).Add("ClassVersion", 1);
        kReader.Add("TargetObjectID", kCase.uiTarget);
        kReader.AddTag("Position").Add("Active", kCase.bPosition).Add("TargetX", kCase.pcX).Add("TargetY", 8);
        kReader.AddTag("/Position");
        kReader.AddTag("Size").Add("Active", kCase.bSize).Add("TargetWidth", kCase.pcWidth);
        kReader.Add("TargetHeight", 250).AddTag("/Size");
        kReader.AddTag("Alpha").Add("Active", kCase.bAlpha).Add("TargetAlpha", 128).AddTag("/Alpha");
        kReader.AddTag("/GUIObjectVisualsBehaviour");
        Attach(kReader);
        Click(true);
        EXPECT_EQ(kCase.pcGeometry, LayoutGeometry::Of(*m_pkPanel) + " pinned " + LayoutGeometry::Of(*pkPinned));
        EXPECT_EQ(kCase.uiAlpha, m_pkPanel->GetAlpha());
    }
}

// A tab switch shows the target child of the container and hides the others; a
// target that is no child hides them all; a container that is unknown or no
// composite is passed over.
TEST_F(ObjectBehaviourTest, TabSwitchShowsOneChild)
{
    const struct
    {
        ObjectHandle_t uiContainer;
        ObjectHandle_t uiTarget;
        const char* pcStates;
    } akCases[] = {
        {2, 4, "---- -i-- ---- -i--"}, {2, 3, "---- ---- -i-- -i--"}, {2, 0, "---- ---- -i-- -i--"},
        {2, 9, "---- -i-- -i-- -i--"}, {1, 3, "---- -i-- -i-- -i--"}, {7, 3, "---- -i-- -i-- -i--"},
        {0, 3, "---- -i-- -i-- -i--"},
    };
    m_pkPanel->SetFocussable(false, false);
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(std::to_string(kCase.uiContainer) + " " + std::to_string(kCase.uiTarget));
        MemoryStreamReader kReader;
        kReader.AddTag("GUITabSwitchBehaviour").Add("BehaviourClassID", -8).Add("ClassVersion", 2);
        kReader.Add("Container", kCase.uiContainer).Add("TargetObject", kCase.uiTarget);
        kReader.AddTag("/GUITabSwitchBehaviour");
        Attach(kReader);
        Click(true);
        EXPECT_EQ(kCase.pcStates, States());
    }
}
