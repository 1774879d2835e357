#ifndef GUIVIDEODATA_H
#define GUIVIDEODATA_H

// A loaded movie as its decoder describes it: frame size, frame count and period, the
// frame being shown, the whole file's bytes and a table of where each compressed
// frame lies in them. The bytes are either the resource image's (used in place, not
// freed) or a copy the video data owns.
class CGUIVideoData
{
public:
    CGUIVideoData();
    ~CGUIVideoData();

    void SetWidth(const unsigned int& uiWidth) { m_uiWidth = uiWidth; }
    void SetHeight(const unsigned int& uiHeight) { m_uiHeight = uiHeight; }
    void SetBytesPerPixel(const unsigned char& ubBytes) { m_ubBytesPerPixel = ubBytes; }
    // The bytes are freed by the destructor while the delete-data flag is set.
    void SetData(unsigned char* pubData) { m_pubData = pubData; }
    void SetDataLength(const unsigned int& uiLength) { m_uiDataLength = uiLength; }
    void SetMicroSecondsPerFrame(const unsigned int& uiMicroSeconds) { m_uiMicroSecondsPerFrame = uiMicroSeconds; }
    void SetDeleteDataOnDestruction(bool bDelete) { m_bDeleteData = bDelete; }
    // Replaces the frame table by one of uiCount entries (0, 0); false, with no table
    // and no frames, when it cannot be allocated.
    bool SetNumberOfFrames(const unsigned int& uiCount);
    // An index not below the number of frames is ignored.
    void SetFrameOffset(const unsigned int& uiIndex, const unsigned int& uiOffset, const unsigned int& uiLength);
    void SetCurrentFrame(const unsigned int& uiIndex);

    unsigned int GetWidth() const { return m_uiWidth; }
    unsigned int GetHeight() const { return m_uiHeight; }
    unsigned char GetBytesPerPixel() const { return m_ubBytesPerPixel; }
    const unsigned char* GetData() const { return m_pubData; }
    unsigned int GetDataLength() const { return m_uiDataLength; }
    unsigned int GetNumberOfFrames() const { return m_uiNumberOfFrames; }
    unsigned int GetMicroSecondsPerFrame() const { return m_uiMicroSecondsPerFrame; }
    unsigned int GetCurrentFrame() const { return m_uiCurrentFrame; }
    bool GetDeleteDataOnDestruction() const { return m_bDeleteData; }
    // The current frame's offset and length; (0, 0) when the current frame has no
    // entry (no table, or no frames).
    void GetFrameData(unsigned int& ruiOffset, unsigned int& ruiLength) const;

private:
    CGUIVideoData(const CGUIVideoData&);
    CGUIVideoData& operator=(const CGUIVideoData&);

    struct FrameEntry_t
    {
        unsigned int uiOffset;
        unsigned int uiLength;
    };

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    unsigned char m_ubBytesPerPixel;
    unsigned int m_uiDataLength;
    unsigned int m_uiNumberOfFrames;
    unsigned int m_uiMicroSecondsPerFrame;
    unsigned int m_uiCurrentFrame;
    FrameEntry_t* m_pkFrames;
    unsigned char* m_pubData;
    bool m_bDeleteData;
};

#endif
