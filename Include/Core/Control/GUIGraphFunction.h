#ifndef GUIGRAPHFUNCTION_H
#define GUIGRAPHFUNCTION_H

// A mathematical function that the application hands to a graph: the graph asks
// it for y at each sampled x while it draws, and never owns or deletes it.
class CGUIGraphFunction
{
public:
    virtual ~CGUIGraphFunction();
    virtual float Calculate(const float& fX) = 0;
};

#endif
