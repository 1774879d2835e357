/*
 * Keeps a counter's category and its own copy of the name; a null name leaves the name empty.
 */
#include "comps/eC/code/eDBG_StatCounter.h"

eDBG_StatCounter::eDBG_StatCounter(const char* pcName, unsigned int uiCategory) : m_acName{}, m_uiCategory(uiCategory)
{
    if (pcName == nullptr)
        return;
    // m_acName{} zeroed the array, so the last byte stays 0.
    for (unsigned int i = 0; i + 1 < NAME_SIZE && pcName[i] != 0; ++i)
        m_acName[i] = pcName[i];
}

eDBG_StatCounter::~eDBG_StatCounter() {}

void eDBG_StatCounter::Nextframe() {}
