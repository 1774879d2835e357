#ifndef GUIGENERALRESOURCEOBSERVER_H
#define GUIGENERALRESOURCEOBSERVER_H

// Told each time the data of a general resource it watches is loaded again.
class CGUIGeneralResourceObserver
{
public:
    virtual ~CGUIGeneralResourceObserver() {}
    virtual void OnResourceChange() = 0;
};

#endif
