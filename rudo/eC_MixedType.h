#ifndef EC_MIXEDTYPE_H
#define EC_MIXEDTYPE_H

#include <cstdint>
#include <cstring>

// One value slot that holds a bool (in its lowest byte), a 32-bit integer, a float or
// a pointer, as its user agrees. The slot is as wide as a pointer, so pointers keep
// all their bits on a 64-bit host; integers and floats live in the low 32 bits.
class eC_MixedType
{
public:
    bool GetBool() const { return (m_uiValue & 0xFFu) != 0; }
    unsigned char GetLowByte() const { return static_cast<unsigned char>(m_uiValue & 0xFFu); }
    int32_t GetInt() const { return static_cast<int32_t>(static_cast<uint32_t>(m_uiValue)); }
    uint32_t GetUInt() const { return static_cast<uint32_t>(m_uiValue); }
    void* GetPointer() const { return reinterpret_cast<void*>(m_uiValue); }
    float GetFloat() const
    {
        uint32_t uiBits = static_cast<uint32_t>(m_uiValue);
        float fValue;
        std::memcpy(&fValue, &uiBits, sizeof fValue);
        return fValue;
    }
    uintptr_t GetWord() const { return m_uiValue; }

    // A bool changes only the lowest byte; the other forms replace the whole slot.
    void SetLowByte(unsigned char ubValue) { m_uiValue = (m_uiValue & ~uintptr_t(0xFF)) | ubValue; }
    void SetInt(int32_t iValue) { m_uiValue = static_cast<uint32_t>(iValue); }
    void SetUInt(uint32_t uiValue) { m_uiValue = uiValue; }
    void SetPointer(void* pValue) { m_uiValue = reinterpret_cast<uintptr_t>(pValue); }
    void SetFloat(float fValue)
    {
        uint32_t uiBits;
        std::memcpy(&uiBits, &fValue, sizeof uiBits);
        m_uiValue = uiBits;
    }
    void SetWord(uintptr_t uiValue) { m_uiValue = uiValue; }

private:
    uintptr_t m_uiValue = 0;
};

#endif
