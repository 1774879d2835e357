#ifndef GUIEXCEPTION_H
#define GUIEXCEPTION_H

#include "comps/eC/code/eC_String.h"

class CGUIObject;

// Thrown when the current operation cannot go on. Exceptions carry no message of
// their own: the thrower logs what went wrong before throwing, and a catcher that
// logs uses Report.
class CGUIException
{
public:
    CGUIException() {}
    virtual ~CGUIException() {}

    virtual eC_String Report() const;

    // Says the report in one line of the log, "ERROR: <caller>: <before><report>
    // <after>", joined on the heap: where the report or the line finds no room, the
    // caller's own line that its text did not fit, never one that lost a piece.
    void Say(const char* pcCaller, const char* pcBefore, const char* pcAfter = "") const;
};

// The input of a stream did not have the expected form.
class CGUIStreamingException : public CGUIException
{
public:
    CGUIStreamingException(const eC_String& kFileName, unsigned int uiLine,
                           const eC_String& kExpectedTag, const eC_String& kReadTag);
    // A copy knows whether its names found room, as the original does.
    CGUIStreamingException(const CGUIStreamingException& kOther);
    CGUIStreamingException& operator=(const CGUIStreamingException& kOther);

    virtual eC_String Report() const;
    // Whole, or the null string when a piece of it found no room.
    eC_String ReportCommonMessage() const;

    const eC_String& GetFileName() const { return m_kFileName; }
    // Catching loaders put in the name of the file they were reading.
    void SetFileName(const eC_String& kFileName);
    unsigned int GetLine() const { return m_uiLine; }
    const eC_String& GetExpectedTag() const { return m_kExpectedTag; }
    const eC_String& GetReadTag() const { return m_kReadTag; }
    // Whether a name or a tag found no room when it was copied in: a line that
    // names them would lack it.
    bool IsPieceLost() const { return m_bPieceLost; }
    // For a thrower whose name or tag found no room before it was given.
    void SetPieceLost() { m_bPieceLost = true; }

    // Set once a line has said which record the failure refused and why: the
    // records around it, refused for it in turn, add no line of their own.
    bool IsReported() const { return m_bReported; }
    void SetReported() { m_bReported = true; }

private:
    eC_String m_kFileName;
    unsigned int m_uiLine;
    eC_String m_kExpectedTag;
    eC_String m_kReadTag;
    // Set when the copy of a name or a tag found no room: the report would lack it.
    bool m_bPieceLost;
    bool m_bReported;
};

// A streaming failure met while a control was being streamed.
class CGUIStreamingControlException : public CGUIStreamingException
{
public:
    CGUIStreamingControlException(const eC_String& kFileName, unsigned int uiLine,
                                  const eC_String& kExpectedTag, const eC_String& kReadTag,
                                  CGUIObject* pkObject);
    // Re-throws a streaming failure as one of a control; the object is not known there.
    CGUIStreamingControlException(const CGUIStreamingException& kOther);

    // The control that failed, not owned; may be null.
    CGUIObject* GetObject() const { return m_pkObject; }
    // An enclosing composite puts itself here before it passes the exception on.
    void SetObject(CGUIObject* pkObject) { m_pkObject = pkObject; }

    // Set when the record of the object was refused as corrupt: the object is then
    // no result, and the final catcher deletes it with its subtree. Otherwise the
    // object is the control as far as it was read.
    bool IsRecordRefused() const { return m_bRecordRefused; }
    void SetRecordRefused(bool bRefused) { m_bRecordRefused = bRefused; }

private:
    CGUIObject* m_pkObject;
    bool m_bRecordRefused;
};

// A container refused a child of the wrong class.
class CGUIIllegalChildException : public CGUIException
{
};

#endif
