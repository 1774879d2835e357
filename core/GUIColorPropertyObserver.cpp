/*
 * Keeps a table of colour slots, each holding either a colour of its own or the current value of a
 * global colour property it follows. Binding a slot registers this observer with the properties
 * service. Unbind withdraws that registration only when no other slot still follows the same
 * property. OnNotification re-reads every bound slot and then calls OnColorPropertyChange.
 */
#include "core/GUIColorPropertyObserver.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIProperties.h"

CGUIColorPropertyObserver::CGUIColorPropertyObserver() {}

CGUIColorPropertyObserver::~CGUIColorPropertyObserver()
{
    // The observer base leaves every property subject when it is destroyed.
}

void CGUIColorPropertyObserver::OnNotification()
{
    // The notification carries no property ID, so every bound slot is refreshed, not only those of
    // the property that changed.
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    for (unsigned int i = 0; i < m_kColors.GetQuantity(); ++i)
        if (m_kColors[i].bIsProperty)
            m_kColors[i].uiColor = kProperties.GetGlobalColorProperty(m_kColors[i].eProperty);
    OnColorPropertyChange();
}

void CGUIColorPropertyObserver::AddColorProperty(const unsigned int& uiIndex, const bool& bIsProperty,
                                                 const unsigned int& uiColor, const GlobalProperty_t& eProperty)
{
    const unsigned int uiOld = m_kColors.GetQuantity();
    if (uiIndex >= uiOld)
    {
        // If the array cannot grow, the call does nothing; the new slots up to uiIndex start
        // unbound with colour 0 and property 0.
        if (!m_kColors.SetQuantity(uiIndex + 1, true))
            return;
        for (unsigned int i = uiOld; i <= uiIndex; ++i)
            m_kColors[i] = ColorEntry_t{false, 0, 0};
    }
    // A bound slot goes through SetColorProperty so that it registers with the service. An unbound
    // slot first leaves its old property and keeps eProperty only as a stored value that nothing
    // reads while bIsProperty is false.
    if (bIsProperty)
        SetColorProperty(uiIndex, eProperty);
    else
    {
        Unbind(uiIndex);
        m_kColors[uiIndex] = ColorEntry_t{false, uiColor, eProperty};
    }
}

void CGUIColorPropertyObserver::SetColorProperty(const unsigned int& uiIndex, const unsigned int& uiColor)
{
    if (uiIndex >= m_kColors.GetQuantity())
        return;
    // Unbind comes first so that the slot's previous property can be left.
    Unbind(uiIndex);
    m_kColors[uiIndex].bIsProperty = false;
    m_kColors[uiIndex].uiColor = uiColor;
}

void CGUIColorPropertyObserver::SetColorProperty(const unsigned int& uiIndex, const GlobalProperty_t& eProperty)
{
    if (uiIndex >= m_kColors.GetQuantity())
        return;
    // Rebinding a slot to the property it already follows, with no other slot on it, removes the
    // observer in Unbind and adds it again below.
    Unbind(uiIndex);
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    // The slot takes the property's current value at once, so GetColorValue is correct before any
    // notification arrives.
    m_kColors[uiIndex] = ColorEntry_t{true, kProperties.GetGlobalColorProperty(eProperty), eProperty};
    kProperties.AddObserver(eProperty, this);
}

void CGUIColorPropertyObserver::SetColorProperty(const unsigned int& uiIndex, const ColorValue_t& kValue)
{
    // For example, {COLOR_PROPERTY, 7} binds the slot to property 7; any other kind, not only
    // COLOR_DIRECT, is stored as a direct colour.
    if (kValue.ubKind == ColorValue_t::COLOR_PROPERTY)
        SetColorProperty(uiIndex, static_cast<GlobalProperty_t>(kValue.uiValue));
    else
        SetColorProperty(uiIndex, kValue.uiValue);
}

void CGUIColorPropertyObserver::RemoveColorProperty(const unsigned int& uiIndex)
{
    if (uiIndex >= m_kColors.GetQuantity())
        return;
    Unbind(uiIndex);
    // The slot is reset but stays in the table, so the count never shrinks here.
    m_kColors[uiIndex] = ColorEntry_t{false, 0, 0};
}

unsigned int CGUIColorPropertyObserver::GetColorValue(const unsigned int& uiIndex) const
{
    return uiIndex < m_kColors.GetQuantity() ? m_kColors[uiIndex].uiColor : 0;
}

ColorValue_t CGUIColorPropertyObserver::GetColorProperty(const unsigned int& uiIndex) const
{
    // Outside the table the result is a direct colour 0.
    ColorValue_t kValue = {ColorValue_t::COLOR_DIRECT, 0};
    if (uiIndex >= m_kColors.GetQuantity())
        return kValue;
    const ColorEntry_t& kEntry = m_kColors[uiIndex];
    if (kEntry.bIsProperty)
    {
        kValue.ubKind = ColorValue_t::COLOR_PROPERTY;
        kValue.uiValue = static_cast<unsigned int>(kEntry.eProperty);
    }
    else
        kValue.uiValue = kEntry.uiColor;
    return kValue;
}

void CGUIColorPropertyObserver::RemoveAllColorProperties()
{
    // Each slot is unbound before the array empties, so this observer leaves every property it
    // followed.
    for (unsigned int i = 0; i < m_kColors.GetQuantity(); ++i)
        Unbind(i);
    m_kColors.SetQuantity(0, false);
}

void CGUIColorPropertyObserver::Unbind(const unsigned int& uiIndex)
{
    ColorEntry_t& kEntry = m_kColors[uiIndex];
    if (!kEntry.bIsProperty)
        return;
    // The flag is cleared before the search so that this slot does not count as still following
    // the property.
    kEntry.bIsProperty = false;
    // The property stays observed while another slot still follows it.
    for (unsigned int i = 0; i < m_kColors.GetQuantity(); ++i)
        if (m_kColors[i].bIsProperty && m_kColors[i].eProperty == kEntry.eProperty)
            return;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // The service is not created just to be left; without one there is nothing to leave.
    if (kRegistry.HasProperties())
        kRegistry.GetProperties().RemoveObserver(kEntry.eProperty, this);
}
