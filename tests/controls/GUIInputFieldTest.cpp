/*
 * Checks CGUIBaseInputField and CGUIInputField: where a press starts editing, which keys the field
 * takes, and the order in which ending an edit notifies observers and runs the command. It also
 * covers fields whose records fail halfway, records in XML and binary form, image requests, the
 * default look, value and text routing, and the image and colours drawn per state. Recording
 * subclasses of the edit and field, a factory creating them, a queued command and named observers
 * all append to one shared log. That single list shows the order of focus changes, notifications
 * and command runs. The fixture builds a base field in its root before each test and clears the
 * log before and after.
 */
#include "Include/Core/Control/GUIInputField.h"

#include "core/GUIClipboard.h"
#include "core/GUICommandHandler.h"
#include "core/GUIKeyboardEvent.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "resources/GUIStreamReaderXML.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/EditRecords.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/ScrollRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Every call that ends or reports editing, in order, into one shared list.
std::vector<std::string>& Log()
{
    // A function-local static, so every recording class and observer writes into the same list for
    // the whole run; the fixture clears it around each test.
    static std::vector<std::string> s_kCalls;
    return s_kCalls;
}

// Names what it hears.
class NamedObserver : public CGUIObserver
{
public:
    explicit NamedObserver(const char* pcName) : m_pcName(pcName) {}
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, unsigned int, unsigned int) override
    {
        // The entry is the observer's name followed by the value as text, as in "started abc" or
        // "finished x".
        Log().push_back(std::string(m_pcName) + " " + ToStd(kValue.ToString()));
    }
    const char* m_pcName;
};

class RecordingEdit : public CGUIEdit
{
public:
    // Both overrides log first and then call the base, so the log shows each call even when the
    // base changes nothing.
    void SetFocussable(const bool& bFocussable) override
    {
        Log().push_back(std::string("edit focussable ") + (bFocussable ? "on" : "off"));
        CGUIEdit::SetFocussable(bFocussable);
    }
    void LoseFocus() override
    {
        Log().push_back("edit LoseFocus");
        CGUIEdit::LoseFocus();
    }
};

class RecordingField : public CGUIBaseInputField
{
public:
    void LoseFocus() override
    {
        Log().push_back("field LoseFocus");
        CGUIBaseInputField::LoseFocus();
    }
};

// Class 2 a recording field, class 3 a recording edit.
class RecordingFactory : public CGUIFactory
{
public:
    CGUIObject* CreateControl(const ControlClassID_t& eID) override
    {
        // Any class ID other than 2 or 3 gives nullptr.
        if (eID == 2)
            return new RecordingField;
        return eID == 3 ? new RecordingEdit : nullptr;
    }
};

// The command that is queued records itself.
class QueuedCommand : public CGUICommand
{
public:
    QueuedCommand() : CGUICommand(0, 0, true) {}
    // Logging from Do shows when the command handler actually runs the command, which comes after
    // the observer notifications when Enter ends editing.
    void Do() override { Log().push_back("command"); }
};

// A base input field 200 x 40 at (100, 200): its edit 196 x 36 at (102, 202).
class GUIInputFields : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        Log().clear();
        // With global property -1 false, code-built fields here take no default images and keep a
        // 2 px inset for their edit, as CodeBuiltFieldsTakeTheDefaultLookOnlyWhenAsked shows.
        CGUIComponentManager::GetInstance().GetProperties().SetGlobalProperty(-1, CGUIValue(false));
        m_pkField = new CGUIBaseInputField(m_pkRoot, 100, 200, 200, 40, eC_String("abc"));
        // The observers are added before the first Redraw, so every start and finish in a test
        // reaches the log.
        m_pkField->AddInputStartedObserver(&m_kStarted);
        m_pkField->AddInputFinishedObserver(&m_kFinished);
        Redraw();
    }
    void TearDown() override
    {
        // The base TearDown runs before the log is cleared, so entries made while the fixture's
        // objects are torn down are dropped too.
        ImageControlFixture::TearDown();
        Log().clear();
    }

    bool Editing() const
    {
        const CGUIEdit* pkEdit = m_pkField->GetEdit();
        // All three conditions are checked because a field that is not editing leaves its edit
        // unfocussable and click-through, as EditingStartsInsideTheEditOnly checks first.
        return pkEdit->IsFocussed() && pkEdit->GetFocussable() && !pkEdit->IsClickThrough();
    }

    CGUIBaseInputField* m_pkField = nullptr;
    NamedObserver m_kStarted{"started"};
    NamedObserver m_kFinished{"finished"};
};
}  // namespace

TEST_F(GUIInputFields, EditingStartsInsideTheEditOnly)
{
    const CGUIEdit& kEdit = *m_pkField->GetEdit();
    EXPECT_EQ(RectText(CGUIRect(102, 202, 298, 238)), RectText(kEdit.GetCurrentAbsRect()));
    EXPECT_FALSE(kEdit.GetFocussable());
    EXPECT_TRUE(kEdit.IsClickThrough());
    // The edit spans x 102 to 298 and y 202 to 238. The left and top edges count as inside and the
    // right and bottom edges as outside, so each pair of cases probes one pixel on either side of
    // an edge.
    const struct
    {
        float fX, fY;
        bool bStarts;
    } ckCases[] = {
        {101, 220, false}, {102, 220, true}, {297, 220, true}, {298, 220, false},
        {200, 201, false}, {200, 202, true}, {200, 237, true}, {200, 238, false},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.fX) + "," + std::to_string(kCase.fY));
        Log().clear();
        EXPECT_EQ(kCase.bStarts, m_pkField->DoButtonDown(kCase.fX, kCase.fY));
        EXPECT_EQ(kCase.bStarts, Editing());
        EXPECT_EQ(kCase.bStarts ? std::vector<std::string>{"started abc"} : std::vector<std::string>(), Log());
        // Taking the focus away ends editing, so each case starts from a field that is not
        // editing.
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    }
    // A tap through the event handler: the field's focus starts editing once, with
    // the whole text selected.
    Log().clear();
    // Tap goes through the event handler, unlike the direct DoButtonDown calls above, and must
    // still log the start only once.
    Tap(150, 220);
    EXPECT_TRUE(Editing());
    EXPECT_EQ("0-3", std::to_string(kEdit.GetLabel()->GetSelectionStartIndex()) + "-" +
                         std::to_string(kEdit.GetLabel()->GetSelectionEndIndex()));
    EXPECT_EQ((std::vector<std::string>{"started abc"}), Log());
    // Key-ups stop at the field.
    EXPECT_TRUE(m_pkField->DoKeyUp(KEYID_ENTER, 0));
    EXPECT_TRUE(m_pkField->DoKeyUp(KEYID_NONE, 0));
}

TEST_F(GUIInputFields, KeysOfTheField)
{
    // Enter is taken by the field without starting editing; the first pass of the next loop
    // confirms Editing is still false.
    EXPECT_TRUE(m_pkField->DoKeyDown(KEYID_ENTER, 0));
    // Of these raw key values, 19, 88, 0 and 2 are refused and start nothing. 20 and 87 are
    // refused as well, yet they start editing. The pairs 19/20 and 87/88 sit on either side of the
    // edges of the range that starts it.
    for (unsigned int uiKey : {19u, 88u, 0u, 2u})
    {
        EXPECT_FALSE(m_pkField->DoKeyDown(static_cast<GUIKeyIdentifier_t>(uiKey), 0));
        EXPECT_FALSE(Editing());
    }
    for (unsigned int uiKey : {20u, 87u})
    {
        EXPECT_FALSE(m_pkField->DoKeyDown(static_cast<GUIKeyIdentifier_t>(uiKey), 0));
        EXPECT_TRUE(Editing());
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
        EXPECT_FALSE(Editing());
    }
    // Clipboard: copy, cut and a paste cut to the room left, the accepted set not
    // applied.
    CGUIEdit& kEdit = *m_pkField->GetEdit();
    CGUIClipboard& kClipboard = CGUIComponentManager::GetInstance().GetClipboard();
    // The edit accepts digits only and at most 5 characters; the paste below still inserts letters
    // and is limited by length alone.
    kEdit.SetAcceptedChars(CGUIEdit::ACCEPT_DIGITS);
    kEdit.SetMaxLength(5);
    kEdit.GetLabel()->SetSelection(1, 3);
    EXPECT_TRUE(m_pkField->DoKeyDown(KEYID_COPY, 0));
    EXPECT_EQ("bc", ToStd(kClipboard.GetString()));
    kClipboard.PutString("wxyz");
    kEdit.GetLabel()->SetCursorPosition(3, 0);
    // "abc" with the cursor at 3 has room for two more of the five characters, so "wxyz" is cut to
    // "wx", giving "abcwx".
    EXPECT_TRUE(m_pkField->DoKeyDown(KEYID_PASTE, 0));
    EXPECT_EQ("abcwx", ToStd(kEdit.GetLabel()->GetText()));
    EXPECT_TRUE(m_pkField->DoKeyDown(KEYID_SELECT_ALL, 0));
    // Cut after select-all puts the whole text on the clipboard and empties the edit; Delete on
    // the empty text is still reported as handled.
    EXPECT_TRUE(m_pkField->DoKeyDown(KEYID_CUT, 0));
    EXPECT_EQ("abcwx", ToStd(kClipboard.GetString()));
    EXPECT_EQ("", ToStd(kEdit.GetLabel()->GetText()));
    EXPECT_TRUE(m_pkField->DoKeyDown(KEYID_DELETE, 0));
    // Without an edit the clipboard keys are not the field's.
    delete m_pkField->GetEdit();
    EXPECT_EQ(nullptr, m_pkField->GetEdit());
    EXPECT_FALSE(m_pkField->DoKeyDown(KEYID_PASTE, 0));
    EXPECT_TRUE(m_pkField->DoKeyDown(KEYID_ENTER, 0));
}

// A streamed field of the recording classes: Enter in the edited field ends
// editing before the command runs.
TEST_F(GUIInputFields, EnterEndsEditingThenQueuesTheCommand)
{
    // The factory makes the streamed child of class 3 a RecordingEdit, which the ASSERT below
    // checks.
    CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new RecordingFactory, true);
    MemoryStreamReader kReader;
    kReader.Add("ClassVersion", 2);
    kReader.Add("ClassVersion", 1);
    // The field record carries object ID 20 and one child: an edit of class 3, version 5 and ID
    // 21, with a maximum length of 9. A command of class 0 follows.
    AddControlObjectRecord(kReader, CGUIRect(100, 300, 300, 340), 255, false, 20);
    kReader.AddTag("Children").Add("ChildCount", 1).AddTag("GUIEdit").Add("ControlClassID", 3);
    kReader.Add("ClassVersion", 5);
    AddControlObjectRecord(kReader, CGUIRect(2, 2, 198, 38), 255, false, 21);
    kReader.AddTag("GUIText").Add("TextTypeID", 0).AddTag("/GUIText");
    kReader.AddTag("GUIEdit").Add("AcceptedCharSet", 0).Add("MaxLength", 9).Add("ResetCursorWhenFocusLost", true);
    kReader.AddTag("/GUIEdit").AddTag("/GUIEdit").AddTag("/Children");
    kReader.AddTag("GUICommand").Add("CommandClassID", 0).AddTag("/GUICommand");
    RecordingField* pkField = new RecordingField;
    pkField->ReadFromStream();
    m_pkRoot->AddObject(pkField);
    ASSERT_NE(nullptr, dynamic_cast<RecordingEdit*>(pkField->GetEdit()));
    // The streamed command is replaced by a QueuedCommand so its run appears in the log.
    pkField->SetCommand(NSmartPtr::SharedPtr<CGUICommand>(new QueuedCommand));
    pkField->AddInputFinishedObserver(&m_kFinished);
    NamedObserver kPool("pool");
    pkField->GetDataPoolConnector()->AddObserver(&kPool);
    Redraw();

    // Editing starts and 'x' is typed before the log is cleared, so only the entries from Enter
    // onward are compared.
    pkField->StartEditing();
    pkField->GetEdit()->DoChar('x', KEYID_NONE, 0);
    Log().clear();
    CGUIKeyboardEvent kEnter(EVENT_KEY_DOWN, 0, KEYID_ENTER, 0);
    CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kEnter);
    // Enter only queues the command; running the command handler is what makes "command" appear.
    CGUIComponentManager::GetInstance().GetCommandHandler().Process();
    // Expected order: the edit is made unfocussable, the edit and then the field lose the focus,
    // and the edit is made unfocussable once more. Then the finished observer and the data pool
    // hear "x", and only then does the command run.
    EXPECT_EQ((std::vector<std::string>{"edit focussable off", "edit LoseFocus", "field LoseFocus", "edit focussable off",
                                        "finished x", "pool x", "command"}),
              Log());
    EXPECT_FALSE(pkField->GetEdit()->IsFocussed());
    // The edit ends click-through again, as it was before editing started.
    EXPECT_TRUE(pkField->GetEdit()->IsClickThrough());
}

// A record that fails halfway may leave its field in the dialog: the field keeps
// the edit read before the fault, or gets a fresh empty one (also for an edit
// whose own record was refused), and a tap inside it starts editing and typed
// characters reach it.
TEST_F(GUIInputFields, AFieldWhoseRecordFailsHalfwayCanStillBeEdited)
{
    const struct
    {
        const char* pcName;
        int iClass;
        unsigned int uiVersion;
        const char* pcCutBefore;
        bool bStreamedEdit;
    } ckCases[] = {
        {"base 2 before its command", -8, 2, "<GUICommand>", true},
        {"base 2 inside its edit", -8, 2, "<MaxLength>", false},
        {"base 2 before its children", -8, 2, "<ChildCount>", false},
        {"base 1 inside its command", -8, 1, "<PropertyType>", false},
        {"field 3 before its base record", -40, 3, "<ImageIDGrayedOut>", false},
        {"field 4 after its base record", -40, 4, "<ImageIDGrayedOut>", true},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        // Each case writes a full record for object ID 10 through the support writers, then cuts
        // the text before a marker so that ReadFromStream throws at a known place.
        StreamFileWriter kWriter("Field", 1);
        if (kCase.iClass == -8)
            BaseInputFieldRecord(kWriter, kCase.uiVersion, 10);
        else
            InputFieldRecord(kWriter, kCase.uiVersion, 10);
        // A field that takes the focus, as an edited field is.
        std::string kText = kWriter.Text();
        // "<Focussable>false" is 17 characters long and is replaced with "<Focussable>true"; the
        // ASSERT stops the case if the writer did not produce that entry.
        const size_t uiFocussable = kText.find("<Focussable>false");
        ASSERT_NE(std::string::npos, uiFocussable);
        kText.replace(uiFocussable, 17, "<Focussable>true");
        const size_t uiCut = kText.find(kCase.pcCutBefore);
        ASSERT_NE(std::string::npos, uiCut);
        // Resizing at the marker drops the marker tag and everything after it.
        kText.resize(uiCut);
        // The memory file reads straight from kText's buffer, so kText must stay unchanged until
        // the reader is reset below.
        eC_MemoryFile kMemory(&kText[0], static_cast<unsigned int>(kText.size()), eC_File::FS_READACCESS);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(&kMemory);
        kReader.DeleteCommentTag("Field");
        kReader.ReadInt("FileVersion");
        kReader.DeleteCommentTag("");
        // The header entries are read by hand so that ReadFromStream starts at the field's own
        // record. By the line below, class ID -8 is read into a CGUIBaseInputField and -40 into a
        // CGUIInputField.
        EXPECT_EQ(kCase.iClass, kReader.ReadInt("ControlClassID"));
        CGUIBaseInputField* pkField = kCase.iClass == -8 ? new CGUIBaseInputField : new CGUIInputField;
        // LogOf collects what the failing read logs.
        LogOf([&] { EXPECT_ANY_THROW(pkField->ReadFromStream()); });
        // The streaming file is reset while kMemory still exists.
        kReader.ResetStreamingFile();

        CGUIEdit* pkEdit = pkField->GetEdit();
        ASSERT_NE(nullptr, pkEdit);
        // An edit read before the fault stays the first child and keeps its text "12"; otherwise a
        // fresh empty edit is the last child.
        EXPECT_EQ(pkField->GetChild(kCase.bStreamedEdit ? 0 : pkField->GetNumberOfChildren() - 1), pkEdit);
        EXPECT_EQ(kCase.bStreamedEdit ? "12" : "", ToStd(pkField->GetLabel()->GetText()));
        EXPECT_TRUE(pkEdit->IsClickThrough());

        // The field is placed at (300, 100) with size 200x40 and the edit at (2, 2) inside it, so
        // the tap at (400, 120) falls 98 px right of and 18 px below the edit's corner.
        m_pkRoot->AddObject(pkField);
        pkField->SetRelXPos(300);
        pkField->SetRelYPos(100);
        pkField->SetWidth(200);
        pkField->SetHeight(40);
        pkEdit->SetRelXPos(2);
        pkEdit->SetRelYPos(2);
        Redraw();
        Tap(400, 120);
        EXPECT_TRUE(pkEdit->IsFocussed());
        // A digit, which the streamed edit's set accepts too.
        CGUIKeyboardEvent kChar(EVENT_CHAR, '7', KEYID_NONE, 0);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kChar);
        // A tap selects the whole text, as EditingStartsInsideTheEditOnly shows, so the typed '7'
        // replaces "12" and the text is "7" in every case.
        EXPECT_EQ("7", ToStd(pkField->GetLabel()->GetText()));
        delete pkField;
    }
}

TEST_F(GUIInputFields, RecordsKeepTheirCommandAndImageRequestsBalance)
{
    // The cases cover base field versions 0 to 2 and full field versions 3 and 4, with the edit
    // written first, written second or not written. Each case is loaded from an XML and from a
    // binary dialog.
    const struct
    {
        int iClass;
        unsigned int uiVersion;
        FieldOptions_t::Edit_t eEdit;
    } ckCases[] = {
        {-8, 0, FieldOptions_t::EDIT_FIRST},  {-8, 1, FieldOptions_t::EDIT_SECOND}, {-8, 2, FieldOptions_t::NO_EDIT},
        {-8, 2, FieldOptions_t::EDIT_SECOND}, {-40, 3, FieldOptions_t::EDIT_FIRST}, {-40, 4, FieldOptions_t::EDIT_SECOND},
    };
    for (const auto& kCase : ckCases)
    {
        for (bool bBinary : {false, true})
        {
            SCOPED_TRACE(std::to_string(kCase.iClass) + " version " + std::to_string(kCase.uiVersion) + " edit " +
                         std::to_string(kCase.eEdit) + (bBinary ? " binary" : " XML"));
            FieldOptions_t kOptions;
            kOptions.eEdit = kCase.eEdit;
            // ScrollDialog wraps the field record into a dialog file of the chosen form; the
            // lambda writes the field with object ID 10.
            const std::string kFile = ScrollDialog(bBinary, [&](StreamFileWriter& kWriter) {
                if (kCase.iClass == -8)
                    BaseInputFieldRecord(kWriter, kCase.uiVersion, 10, kOptions);
                else
                    InputFieldRecord(kWriter, kCase.uiVersion, 10, kOptions);
            });
            CGUIObject* pkDialog = nullptr;
            // Loading must log nothing, so each case is a record the loader reads without
            // complaint.
            EXPECT_EQ("", LogOf([&] { pkDialog = LoadDialog(kFile, bBinary); }));
            ASSERT_NE(nullptr, pkDialog);
            CGUIBaseInputField* pkField = static_cast<CGUIBaseInputField*>(pkDialog->GetObjectByID(10, false));
            ASSERT_NE(nullptr, pkField);
            // The edit streamed first is taken; otherwise a fresh one comes last.
            ASSERT_NE(nullptr, pkField->GetEdit());
            const unsigned int uiChildren = pkField->GetNumberOfChildren();
            // With EDIT_SECOND the streamed edit is not the one GetEdit returns, and the text "12"
            // appears only with EDIT_FIRST.
            EXPECT_EQ(pkField->GetEdit(), pkField->GetChild(kCase.eEdit == FieldOptions_t::EDIT_FIRST ? 0 : uiChildren - 1));
            EXPECT_EQ(kCase.eEdit == FieldOptions_t::EDIT_FIRST ? "12" : "", ToStd(pkField->GetLabel()->GetText()));
            EXPECT_TRUE(pkField->GetEdit()->IsClickThrough());
            // The command stays, edit or not.
            EXPECT_TRUE(static_cast<bool>(pkField->GetCommand()));
            if (kCase.iClass == -40)
            {
                // Class -40 records give a CGUIInputField, whose images 1 to 4 and left border 3
                // come from the written record.
                const CGUIInputField* pkImages = static_cast<CGUIInputField*>(pkField);
                EXPECT_EQ(1, pkImages->GetNormalImage());
                EXPECT_EQ(2, pkImages->GetHighlightedImage());
                EXPECT_EQ(3, pkImages->GetGrayedOutImage());
                EXPECT_EQ(4, pkImages->GetFocusedImage());
                EXPECT_EQ(3u, pkImages->GetNinePatch().GetLeft());
            }
            delete pkDialog;
        }
    }

    // Requests: one per held image through SetImages, a second record and the
    // destructor; an image kept across SetImages stays loaded.
    m_pkGfx->m_kLoads.clear();
    CGUIInputField* pkField = new CGUIInputField(m_pkRoot, 0, 0, 100, 40, eC_String(""));
    pkField->SetImages(1, 2, 3, 4);
    // Image 1 is held in both calls and loaded once. Image 2 is dropped by the second call and
    // unloaded once.
    pkField->SetImages(1, 5, 5, 6);
    EXPECT_EQ(1u, Loads(1));
    EXPECT_EQ(1u, Unloads(2));
    // Deleting the field unloads 1, 5 and 6 once each; 5 was set for two states and still counts
    // one unload.
    delete pkField;
    for (ImageResource_t eImage : {1, 5, 6})
        EXPECT_EQ(1u, Unloads(eImage));
    // A record failing after the images were read holds none of them.
    m_pkGfx->m_kLoads.clear();
    pkField = new CGUIInputField(m_pkRoot, 0, 0, 100, 40, eC_String(""));
    pkField->SetImages(7, 7, 8, 8);
    MemoryStreamReader kReader;
    // A version 3 record that ends after its four image IDs makes ReadFromStream throw a
    // CGUIStreamingException.
    kReader.Add("ClassVersion", 3).Add("ImageIDStandard", 1).Add("ImageIDFocussed", 2);
    kReader.Add("ImageIDGrayedOut", 3).Add("ImageIDHighlighted", 4);
    EXPECT_THROW(pkField->ReadFromStream(), CGUIStreamingException);
    // The field ends with normal image 0. Images 7 and 8, set before the read, are unloaded once
    // each, and image 1 from the record is never loaded.
    EXPECT_EQ(0, pkField->GetNormalImage());
    EXPECT_EQ(1u, Unloads(7));
    EXPECT_EQ(1u, Unloads(8));
    EXPECT_EQ(0u, Loads(1));
    delete pkField;
}

TEST_F(GUIInputFields, CodeBuiltFieldsTakeTheDefaultLookOnlyWhenAsked)
{
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    for (bool bDefault : {false, true})
    {
        SCOPED_TRACE(bDefault);
        // Property -1 selects whether a field built in code takes the default look.
        kProperties.SetGlobalProperty(-1, CGUIValue(bDefault));
        // The framework's images are not in this fixture's list: their requests log.
        std::unique_ptr<CGUIInputField> pkField;
        // With a null parent the field stands alone, owned by the unique_ptr.
        LogOf([&] { pkField.reset(new CGUIInputField(nullptr, 0, 0, 100, 40, eC_String("a"))); });
        const CGUIInputField& kField = *pkField;
        // With the default look the four images are -40 to -37 and the edit is inset 10 px on each
        // side, giving (10, 10) to (90, 30). Without it the images are 0 and the inset is 2. The
        // nine-patch top is 10 either way.
        EXPECT_EQ(bDefault ? -40 : 0, kField.GetNormalImage());
        EXPECT_EQ(bDefault ? -39 : 0, kField.GetHighlightedImage());
        EXPECT_EQ(bDefault ? -38 : 0, kField.GetFocusedImage());
        EXPECT_EQ(bDefault ? -37 : 0, kField.GetGrayedOutImage());
        EXPECT_EQ(10u, kField.GetNinePatch().GetTop());
        const float fInset = bDefault ? 10.0f : 2.0f;
        EXPECT_EQ(RectText(CGUIRect(fInset, fInset, 100 - fInset, 40 - fInset)), RectText(kField.GetEdit()->GetCurrentAbsRect()));
    }
    // Set back to false, the value the fixture's SetUp uses.
    kProperties.SetGlobalProperty(-1, CGUIValue(false));
}

TEST_F(GUIInputFields, ValuesAndTextReachTheEdit)
{
    NamedObserver kPool("pool");
    // The pool observer shows what the field reports to its data pool.
    m_pkField->GetDataPoolConnector()->AddObserver(&kPool);
    m_pkField->GetEdit()->SetMaxLength(2);
    // A value bypasses the edit's maximum and its report; the field passes it on.
    EXPECT_TRUE(m_pkField->SetValue(CGUIValue(eC_String("1234"), CGUIValue::VALUE_STRING)));
    EXPECT_EQ("1234", ToStd(m_pkField->GetLabel()->GetText()));
    EXPECT_EQ((std::vector<std::string>{"pool 1234"}), Log());
    // SetText goes through the edit.
    m_pkField->SetText("abcd");
    EXPECT_EQ("ab", ToStd(m_pkField->GetLabel()->GetText()));
    // A border of 5 moves the edit inside the 200x40 field at (100, 200) to (105, 205) to (295,
    // 235).
    m_pkField->SetBorderWidth(5);
    EXPECT_EQ(RectText(CGUIRect(105, 205, 295, 235)), RectText(m_pkField->GetEdit()->GetCurrentAbsRect()));
    // Resizing to 300x50 keeps the 5 px border, giving (105, 205) to (395, 245).
    m_pkField->SetWidth(300);
    m_pkField->SetHeight(50);
    EXPECT_EQ(RectText(CGUIRect(105, 205, 395, 245)), RectText(m_pkField->GetEdit()->GetCurrentAbsRect()));
}

// The image by state, and the frame's two colours by state.
TEST_F(GUIInputFields, StatesChooseImageAndColours)
{
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    // Distinct colours are stored under properties -10 and -5, so the drawn colours show which
    // property each state uses.
    kProperties.SetGlobalColorProperty(-10, 0xFF00000Au);
    kProperties.SetGlobalColorProperty(-5, 0xFF000005u);
    CGUIEventHandler& kHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    CGUIInputField* pkField = new CGUIInputField(m_pkRoot, 400, 300, 100, 40, eC_String("ab"));
    // By the draws below, the third image is the focused one and the fourth the grayed-out one.
    pkField->SetImages(1, 2, 3, 4);
    // Drawn returns the image ID at the start of each nine-patch entry and clears the list for the
    // next call.
    const auto Drawn = [&]() {
        Redraw();
        std::vector<std::string> kImages;
        for (const std::string& kPatch : m_pkGfx->m_kNinePatches)
            kImages.push_back(kPatch.substr(0, kPatch.find(' ')));
        m_pkGfx->m_kNinePatches.clear();
        return kImages;
    };
    // (Drawn with the borders 10.)
    EXPECT_EQ((std::vector<std::string>{"1"}), Drawn());
    kHandler.SetHighlightedObject(pkField);
    EXPECT_EQ((std::vector<std::string>{"2"}), Drawn());
    // Highlighted while its edit has the focus: the edit's state is not the field's.
    pkField->StartEditing();
    // Highlighting draws 2 while not editing, but once editing starts the field draws 1.
    EXPECT_EQ((std::vector<std::string>{"1"}), Drawn());
    kHandler.FocusLost();
    pkField->SetGrayedOut(true);
    EXPECT_EQ((std::vector<std::string>{"4"}), Drawn());
    // The field itself holds the focus only without an edit.
    pkField->SetGrayedOut(false);
    // The edit is deleted so that the focus can be set on the field itself.
    delete pkField->GetEdit();
    kHandler.SetFocussedObject(pkField);
    EXPECT_EQ((std::vector<std::string>{"3"}), Drawn());
    // The full entry is the field's rectangle (400, 300) to (500, 340), borders 10 and alpha 255.
    EXPECT_EQ("3 400,300,500,340 borders 10,10,10,10 alpha 255", [&]() {
        Redraw();
        return m_pkGfx->m_kNinePatches.empty() ? std::string() : m_pkGfx->m_kNinePatches[0];
    }());
    kHandler.FocusLost();

    // The base field: outer -13 (-11 when highlighted), inner -10 (-5 when grayed out).
    const auto Colours = [&]() {
        Redraw();
        std::vector<unsigned int> kColours;
        for (size_t i = 0; i < m_pkGfx->m_kCalls.size() && kColours.size() < 2; ++i)
            if (m_pkGfx->m_kCalls[i].kWhat == "FilledRect")
                kColours.push_back(m_pkGfx->m_kColors[kColours.size()]);
        return kColours;
    };
    // The inner 0xFF00000A is the colour stored under -10. Grayed out, it becomes 0xFF000005 from
    // -5, while highlighting changes only the outer colour.
    EXPECT_EQ((std::vector<unsigned int>{0xFF000013u, 0xFF00000Au}), Colours());
    kHandler.SetHighlightedObject(m_pkField);
    EXPECT_EQ((std::vector<unsigned int>{0xFF000011u, 0xFF00000Au}), Colours());
    kHandler.SetHighlightedObject(nullptr);
    m_pkField->SetGrayedOut(true);
    EXPECT_EQ((std::vector<unsigned int>{0xFF000013u, 0xFF000005u}), Colours());
}
