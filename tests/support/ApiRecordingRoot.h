#ifndef API_RECORDING_ROOT_H
#define API_RECORDING_ROOT_H

#include "Include/Core/Control/GUI.h"
#include "tests/support/StringText.h"

#include <string>
#include <vector>

// An 800 x 480 GUI root that records each application-API call as "API(param)".
class ApiRecordingRoot : public CGUI
{
public:
    ApiRecordingRoot() : CGUI(0, 0, 800, 480) {}
    virtual void DoCallAPI(const eC_String& kAPI, const eC_String& kParam)
    {
        m_kCalls.push_back(ToStd(kAPI) + "(" + ToStd(kParam) + ")");
    }
    std::vector<std::string> m_kCalls;
};

#endif
