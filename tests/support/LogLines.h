/*
 * Records every trace line as a UTF-8 std::string, subscribing to the component manager's trace as
 * soon as it is constructed.
 */
#ifndef LOG_LINES_H
#define LOG_LINES_H

#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_String.h"
#include "core/GUIComponentManager.h"
#include "core/GUIObserver.h"

#include <string>
#include <vector>

// A recording log target: every line logged while it exists, as UTF-8.
class LogLines : public CGUIObserver
{
public:
    LogLines() { CGUIComponentManager::GetInstance().GetTrace().AddObserver(this); }
    void OnNotification(const eC_String& kLine) override
    {
        unsigned char* pubText = kLine.ToUTF8_Alloc();
        // A null conversion is stored as an empty line, so the number of lines always equals the
        // number of notifications.
        m_vLines.push_back(pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "");
        delete[] pubText;
    }
    using CGUIObserver::OnNotification;
    std::vector<std::string> m_vLines;
};

#endif
