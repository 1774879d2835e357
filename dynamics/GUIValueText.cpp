#include "dynamics/GUIValueText.h"

#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace NGUIValueText
{
CGUIValue Read()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const CGUIValue::GUIValue_t eType =
        static_cast<CGUIValue::GUIValue_t>(kReader.ReadInt(CGUIValue::XMLTAG_PROPERTYTYPE) & 0xFF);
    CGUIValue kValue(kReader.ReadString(CGUIValue::XMLTAG_PROPERTYVALUE), CGUIValue::VALUE_STRING);
    kValue.ConvertTo(eType);
    return kValue;
}

void Write(const CGUIValue& kValue)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteInt(kValue.GetType(), CGUIValue::XMLTAG_PROPERTYTYPE);
    kWriter.WriteString(kValue.ToString(), CGUIValue::XMLTAG_PROPERTYVALUE);
}
}  // namespace NGUIValueText
