#ifndef GUIFACTORY_H
#define GUIFACTORY_H

#include "Include/Core/Utils/RefCounted.h"

#include <cstdint>

class CGUIAnimation;
class CGUIBehaviourDecorator;
class CGUICommand;
class CGUILayouter;
class CGUIObject;

// The class IDs of the streamed families: negative for the framework's classes,
// positive for the application's; 0 is "none" (and an invalid control).
enum ControlClassID_t : int32_t
{
};
enum LayouterClassID_t : int32_t
{
};
enum BehaviourClassID_t : int32_t
{
};
enum CommandClassID_t : int32_t
{
};
// Streamed as "AnimationClassID".
enum AnimationType_t : int32_t
{
};

// Turns a class ID read from a stream into a new, default-constructed object,
// owned by the caller, which then reads its own fields. The factory manager asks
// its factories in turn; each returns null for an ID it does not know, as the
// base does for every ID.
class CGUIFactory : public NSmartPtr::RefCounted
{
public:
    CGUIFactory() {}
    virtual ~CGUIFactory() {}

    virtual CGUIObject* CreateControl(const ControlClassID_t& eClassID);
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t& eClassID);
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eClassID);
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eClassID);
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t& eClassID);
};

#endif
