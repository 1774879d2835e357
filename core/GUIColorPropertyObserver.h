#ifndef GUICOLORPROPERTYOBSERVER_H
#define GUICOLORPROPERTYOBSERVER_H

#include "core/GUIColorValue.h"
#include "core/GUIIDTypes.h"
#include "core/GUIObserver.h"
#include "Include/Core/Utils/eC_TArray.h"

// Colour slots of a control: each slot holds a direct ARGB colour or follows a
// global colour property, whose value it keeps and refreshes when the property
// changes. Derived classes name their slots with INDEX_ constants.
class CGUIColorPropertyObserver : public CGUIObserver
{
public:
    CGUIColorPropertyObserver();
    virtual ~CGUIColorPropertyObserver();

    // Refreshes every slot bound to a property, then OnColorPropertyChange.
    virtual void OnNotification();
    using CGUIObserver::OnNotification;

    // Called after a bound property changed; does nothing by default.
    virtual void OnColorPropertyChange() {}

    // Grows the table to uiIndex + 1 slots when it is shorter and stores the slot.
    void AddColorProperty(const unsigned int& uiIndex, const bool& bIsProperty, const unsigned int& uiColor,
                          const GlobalProperty_t& eProperty);
    void SetColorProperty(const unsigned int& uiIndex, const unsigned int& uiColor);
    void SetColorProperty(const unsigned int& uiIndex, const GlobalProperty_t& eProperty);
    void SetColorProperty(const unsigned int& uiIndex, const ColorValue_t& kValue);
    void RemoveColorProperty(const unsigned int& uiIndex);

    // The effective colour; 0 beyond the table.
    unsigned int GetColorValue(const unsigned int& uiIndex) const;
    ColorValue_t GetColorProperty(const unsigned int& uiIndex) const;
    unsigned int GetColorPropertyCount() const { return m_kColors.GetQuantity(); }

protected:
    // Empties the table, leaving every observed property.
    void RemoveAllColorProperties();

private:
    struct ColorEntry_t
    {
        bool bIsProperty;
        unsigned int uiColor;
        GlobalProperty_t eProperty;
    };

    void Unbind(const unsigned int& uiIndex);

    eC_TArray<ColorEntry_t> m_kColors;
};

#endif
