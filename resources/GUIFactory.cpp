/*
 * Gives the base factory its behaviour: each creation operation returns null for any ID, so the
 * factory manager tries its next factory. Each register operation hands its descriptor to Append,
 * which grows that family's array by one.
 */
#include "resources/GUIFactory.h"

namespace
{
// Registration happens a handful of times at start-up: each grows the array by
// exactly one descriptor.
template <typename Descriptor_t>
bool Append(eC_TArray<Descriptor_t>& kDescriptors, const Descriptor_t& kDescriptor)
{
    const unsigned int uiCount = kDescriptors.GetQuantity();
    // A failed resize returns false before anything is written, so false from a register operation
    // means the descriptor was not stored.
    if (!kDescriptors.SetQuantity(uiCount + 1, true))
        return false;
    // With two descriptors already stored, uiCount is 2, the array grows to 3 and the new
    // descriptor lands at index 2. It sits after any earlier one with the same ID, so
    // CreateRegistered still finds the first.
    kDescriptors[uiCount] = kDescriptor;
    return true;
}
}  // namespace

// The ID is ignored: a derived factory overrides this operation to build its own classes.
CGUIObject* CGUIFactory::CreateControl(const ControlClassID_t&)
{
    return nullptr;
}

CGUILayouter* CGUIFactory::CreateLayouter(const LayouterClassID_t&)
{
    return nullptr;
}

CGUIBehaviourDecorator* CGUIFactory::CreateBehaviour(const BehaviourClassID_t&)
{
    return nullptr;
}

CGUICommand* CGUIFactory::CreateCommand(const CommandClassID_t&)
{
    return nullptr;
}

CGUIText* CGUIFactory::CreateText(const TextTypeID_t&)
{
    return nullptr;
}

CGUIAnimation* CGUIFactory::CreateAnimation(const AnimationType_t&)
{
    return nullptr;
}

bool CGUIFactory::RegisterControl(ControlDescriptor kDescriptor)
{
    return Append(m_kControlDescriptors, kDescriptor);
}

bool CGUIFactory::RegisterBehaviour(BehaviourDescriptor kDescriptor)
{
    return Append(m_kBehaviourDescriptors, kDescriptor);
}

bool CGUIFactory::RegisterCommand(CommandDescriptor kDescriptor)
{
    return Append(m_kCommandDescriptors, kDescriptor);
}

bool CGUIFactory::RegisterLayouter(LayouterDescriptor kDescriptor)
{
    return Append(m_kLayouterDescriptors, kDescriptor);
}

bool CGUIFactory::RegisterText(TextTypeDescriptor kDescriptor)
{
    return Append(m_kTextTypeDescriptors, kDescriptor);
}
