/*
 * Checks CGUIIconButton: the order in which it draws button image, label and icon, how it reads
 * version 2 and version 3 stream records, and its image requests when a record fails. The fixture
 * swaps in a font wrapper that writes each printed label into the graphics wrapper's blit list, so
 * one list shows images and texts in drawing order. Static helpers write the icon block and an
 * image button record into a MemoryStreamReader. Which of the two comes first depends on the class
 * version under test.
 */
#include "Include/Core/Control/GUIIconButton.h"

#include "core/GUIMouseEvent.h"
#include "tests/support/ImageControlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// Puts each printed text among the graphics wrapper's blits, so that the order of
// images and texts shows.
class InterleavingFntWrap : public RecordingFntWrap
{
public:
    // Holds a reference to the recording graphics wrapper, so that wrapper must stay alive as long
    // as this one.
    explicit InterleavingFntWrap(RecordingGfxWrap& kGfx) : m_kGfx(kGfx) {}
    virtual void Text(const float& fX, const float& fY, const eC_String* pkText)
    {
        // The base call keeps its own record of the text; the extra entry in m_kBlits marks where
        // the text fell between the image blits.
        RecordingFntWrap::Text(fX, fY, pkText);
        m_kGfx.m_kBlits.push_back("text " + Utf8Of(pkText));
    }
    RecordingGfxWrap& m_kGfx;
};

class GUIIconButtons : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        // The existing font wrapper instance is deleted before the interleaving one is created
        // over the fixture's graphics wrapper and stored in m_pkFnt.
        CFntWrap::DeleteInstance();
        m_pkFnt = new InterleavingFntWrap(*m_pkGfx);
    }

    static void AddIcons(MemoryStreamReader& kReader, int iVersion)
    {
        // Icon position (4, 5) and alpha 200 are the same in both versions; only the names and
        // order of the five icon IDs differ. Both map icons 1 to 5 onto normal, highlighted,
        // pressed, grayed-out and focused, which RecordsOfBothVersions checks.
        kReader.Add("IconPosX", 4.0).Add("IconPosY", 5.0);
        if (iVersion == 3)
        {
            kReader.Add("IconIDNormal", 1).Add("IconIDHighlighted", 2).Add("IconIDPressed", 3);
            kReader.Add("IconIDGrayedOut", 4).Add("IconIDFocussed", 5);
        }
        else
        {
            kReader.Add("IconPressed", 3).Add("IconNormal", 1).Add("IconFocussed", 5);
            kReader.Add("IconGreyedOut", 4).Add("IconHighlighted", 2);
        }
        kReader.Add("IconAlpha", 200);
    }

    // A version-3 image button record with image 6 as every state image, or
    // stopped before its nine-patch.
    static void AddButtonRecord(MemoryStreamReader& kReader, bool bComplete = true)
    {
        kReader.Add("ClassVersion", 3).Add("ClassVersion", 2);
        AddControlObjectRecord(kReader, CGUIRect(10, 20, 110, 60));
        kReader.AddTag("GUICommand").Add("CommandClassID", 0).AddTag("/GUICommand");
        kReader.AddTag("Label").Add("TextTypeID", 0).AddTag("/Label");
        kReader.AddTag("GUIButton").Add("ImageIDNormal", 6).Add("ImageIDHighlighted", 6);
        kReader.Add("ImageIDPressed", 6).Add("ImageIDGrayedOut", 6).Add("ImageIDFocused", 6);
        // Stopping here leaves out the nine-patch and the closing tag, so ReadFromStream throws
        // after image 6 has been read.
        if (!bComplete)
            return;
        kReader.AddTag("NinePatchBorders").Add("Top", 0).Add("Bottom", 0).Add("Left", 0).Add("Right", 0);
        kReader.AddTag("/NinePatchBorders").AddTag("/GUIButton");
    }
};
}  // namespace

TEST_F(GUIIconButtons, TheIconIsDrawnOverImageAndLabel)
{
    MakeImage(1, 40, 40);
    MakeImage(2, 8, 6);
    CGUIIconButton* pkButton = new CGUIIconButton;
    m_pkRoot->AddObject(pkButton);
    pkButton->SetRelXPos(10);
    pkButton->SetRelYPos(20);
    pkButton->SetWidth(100);
    pkButton->SetHeight(50);
    pkButton->SetLabel("ab");
    pkButton->SetImages(1, 0, 0, 0, 0);
    pkButton->SetBlitType(CGUIButton::BLIT_CENTERED);
    pkButton->SetIconImages(2, 0, 0, 0, 0);
    pkButton->SetIconPos(3, 4);
    Redraw();
    // Worked positions: the 40x40 image is centred in the 100x50 button at (10, 20), so x = 10 +
    // (100 - 40) / 2 = 40 and y = 20 + (50 - 40) / 2 = 25. The icon sits at the icon position
    // relative to the button, (10 + 3, 20 + 4) = (13, 24). The expected order is image, label,
    // icon.
    EXPECT_EQ((Strings{"1 src 0,0 40x40 dst 40,25 40x40 alpha 255 angle 0 centre 0.5,0.5", "text ab",
                       "2 src 0,0 8x6 dst 13,24 8x6 alpha 255 angle 0 centre 0.5,0.5"}),
              m_pkGfx->m_kBlits);

    // No icon for the focused state: image and label only.
    CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(pkButton);
    // The fifth argument makes image 1 the focused image, so the focused state still draws image
    // 1, while the fifth icon ID given to SetIconImages was 0.
    pkButton->SetImages(1, 0, 0, 0, 1);
    Redraw();
    EXPECT_EQ((Strings{"1 src 0,0 40x40 dst 40,25 40x40 alpha 255 angle 0 centre 0.5,0.5", "text ab"}),
              m_pkGfx->m_kBlits);
}

TEST_F(GUIIconButtons, RecordsOfBothVersions)
{
    for (int iVersion : {2, 3})
    {
        SCOPED_TRACE(iVersion);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        // Version 3 wraps the icon block in a GUIIconButton tag after the complete button record;
        // version 2 puts the bare icon block first.
        if (iVersion == 3)
        {
            AddButtonRecord(kReader);
            kReader.AddTag("GUIIconButton");
            AddIcons(kReader, iVersion);
            kReader.AddTag("/GUIIconButton");
        }
        else
        {
            AddIcons(kReader, iVersion);
            AddButtonRecord(kReader);
        }
        CGUIIconButton kButton;
        kButton.ReadFromStream();
        // No entry may be left unread, so ReadFromStream must consume every key of the record in
        // both versions.
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(6, kButton.GetNormalImage());
        EXPECT_EQ(1, kButton.GetNormalIcon());
        EXPECT_EQ(2, kButton.GetHighlightedIcon());
        EXPECT_EQ(3, kButton.GetPressedIcon());
        EXPECT_EQ(4, kButton.GetGrayedOutIcon());
        EXPECT_EQ(5, kButton.GetFocusedIcon());
        EXPECT_EQ(4.0f, kButton.GetIconX());
        EXPECT_EQ(5.0f, kButton.GetIconY());
        EXPECT_EQ(200u, kButton.GetIconAlpha());
    }
}

TEST_F(GUIIconButtons, FailingRecordsKeepTheRequestsBalanced)
{
    MakeImage(1, 10, 10);
    MakeImage(6, 10, 10);
    {
        CGUIIconButton kButton;
        // The icon IDs set here are expected to be cleared by the failed read, as GetNormalIcon
        // then returns 0.
        kButton.SetIconImages(1, 1, 0, 0, 0);
        // Version 2 reads the icons first and fails in the button record.
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 2);
        AddIcons(kReader, 2);
        AddButtonRecord(kReader, false);
        // The failing read prints to standard output; capturing it keeps the test output quiet,
        // and the captured text is discarded.
        testing::internal::CaptureStdout();
        EXPECT_ANY_THROW(kButton.ReadFromStream());
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(0, kButton.GetNormalIcon());
        EXPECT_EQ(0, kButton.GetNormalImage());
    }
    // After the button is destroyed at the end of the block, TakeRequests reports one request for
    // each of images 1 and 6.
    EXPECT_EQ(1u, TakeRequests(1));
    EXPECT_EQ(1u, TakeRequests(6));
}
