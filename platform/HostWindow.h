#ifndef HOST_WINDOW_H
#define HOST_WINDOW_H

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

// The LCD in a desktop window: the shown RGB565 buffer at 1:1, the left mouse
// button as the finger. Only the host program has it (with SDL2 at build time;
// built without SDL2 it never opens). All of its calls come from the program's
// control thread.
class HostWindow
{
public:
    HostWindow() = default;
    ~HostWindow();

    // False, with a note, when there is no display to open a window on.
    bool Open();
    // Turns the window's events into touch reports; false once it was closed.
    bool Pump();
    // Shows a whole 800 x 480 RGB565 frame.
    void Show(const unsigned char* pubPixels);

    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

private:
    bool m_bInit = false;
    bool m_bDown = false;
    bool m_bClosed = false;
    SDL_Window* m_pkWindow = nullptr;
    SDL_Renderer* m_pkRenderer = nullptr;
    SDL_Texture* m_pkTexture = nullptr;
};

#endif
