// The gallery's wheel of words and numbers: a record holds no entries, so the page
// "Wheels and carousels" streams this subclass, which adds them when it is made.
// It registers with the application's factory from a static initialiser.
#include "Include/Core/Control/GUIWheel.h"
#include "app/CustomExtensionFactory.h"

namespace
{
// A class ID of the application's range, as the page's dialog names it.
const ControlClassID_t ceWordWheelID = static_cast<ControlClassID_t>(6631);

class WordWheel : public CGUIWheel
{
public:
    WordWheel()
    {
        // The first entry added is current until the record names its own.
        for (const char* pcEntry : {"plum", "apple", "cherry", "42", "7", "-3"})
            AddEntry(pcEntry, true);
    }
    static CGUIObject* Create() { return new WordWheel; }
};

[[maybe_unused]] const bool cbRegistered = CustomExtensionFactory::GetInstance()->RegisterControl(
    CGUIFactory::ControlDescriptor(ceWordWheelID, "WordWheel", &WordWheel::Create));
}  // namespace
