#include "dynamics/GUIValueText.h"

#include "comps/eC/code/GUITextIntake.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace NGUIValueText
{
CGUIValue Read()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const CGUIValue::GUIValue_t eType =
        static_cast<CGUIValue::GUIValue_t>(kReader.ReadInt(CGUIValue::XMLTAG_PROPERTYTYPE) & 0xFF);
    // A text the reader refused leaves the value lost, with its length, as a
    // value record's does: the empty text in its place would read as 0 or "".
    CGUIValue kValue;
    eC_String kText = kReader.ReadString(CGUIValue::XMLTAG_PROPERTYVALUE);
    kValue.TakeReadText(kText);
    kValue.ConvertTo(eType);
    return kValue;
}

void Write(const CGUIValue& kValue)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteInt(kValue.GetType(), CGUIValue::XMLTAG_PROPERTYTYPE);
    kWriter.WriteString(kValue.ToString(), CGUIValue::XMLTAG_PROPERTYVALUE);
}

bool Refused(const CGUIValue& kValue, bool& bSaid, const char* pcCaller, const char* pcConsequence)
{
    if (!kValue.IsTextLost())
        return false;
    if (!bSaid)
        CGUITextIntake::Refuse(pcCaller, kValue.GetLostTextLength(), CGUIValue::XMLTAG_PROPERTYVALUE, "%s",
                               pcConsequence);
    bSaid = true;
    return true;
}
}  // namespace NGUIValueText
