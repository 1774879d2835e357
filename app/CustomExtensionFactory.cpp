/*
 * Keeps the application's single factory, created on first request, and answers each of the
 * framework's six create calls by searching the matching table of registered descriptors for the
 * requested class ID.
 */
#include "app/CustomExtensionFactory.h"

CustomExtensionFactory* CustomExtensionFactory::ms_pkInstance = nullptr;

CustomExtensionFactory* CustomExtensionFactory::GetInstance()
{
    // The first caller creates the instance. Because the pointer is constant-initialised, this
    // works even when that caller is a static initialiser in another file, and nothing here
    // deletes the instance.
    if (ms_pkInstance == nullptr)
        ms_pkInstance = new CustomExtensionFactory;
    return ms_pkInstance;
}

CGUIObject* CustomExtensionFactory::CreateControl(const ControlClassID_t& eClassID)
{
    return CreateRegistered(m_kControlDescriptors, eClassID);
}

CGUILayouter* CustomExtensionFactory::CreateLayouter(const LayouterClassID_t& eClassID)
{
    return CreateRegistered(m_kLayouterDescriptors, eClassID);
}

CGUIBehaviourDecorator* CustomExtensionFactory::CreateBehaviour(const BehaviourClassID_t& eClassID)
{
    return CreateRegistered(m_kBehaviourDescriptors, eClassID);
}

CGUICommand* CustomExtensionFactory::CreateCommand(const CommandClassID_t& eClassID)
{
    return CreateRegistered(m_kCommandDescriptors, eClassID);
}

CGUIText* CustomExtensionFactory::CreateText(const TextTypeID_t& eClassID)
{
    return CreateRegistered(m_kTextTypeDescriptors, eClassID);
}

CGUIAnimation* CustomExtensionFactory::CreateAnimation(const AnimationType_t& eClassID)
{
    return CreateRegistered(m_kAnimationDescriptors, eClassID);
}
