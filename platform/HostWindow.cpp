/*
 * Shows the panel's frame in an SDL2 desktop window and turns left-button mouse events into touch
 * reports. Open creates the window, the renderer and a streaming RGB565 texture in turn, each only
 * when the step before succeeded, and the destructor frees whichever exist. Pump drains the event
 * queue, and Show uploads a whole frame and presents it. Without SDL2 each call does nothing, and
 * Open returns false.
 */
#include "platform/HostWindow.h"

#include <cstdio>

#ifdef KORVEL_HAVE_SDL2
#include "platform/host/HostTouch.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

namespace
{
enum
{
    WIDTH = 800,
    HEIGHT = 480,
    TOUCH_UP = 1,
    TOUCH_DOWN = 2,
    TOUCH_MOVE = 4
};

// Clamps the position to the panel before injecting, because motion with the button held can leave
// the window: x = -5 becomes 0, and x = 900 becomes 799.
void Touch(uint16_t usType, int iX, int iY)
{
    HostTouch_Inject(usType, static_cast<uint16_t>(iX < 0 ? 0 : iX >= WIDTH ? WIDTH - 1 : iX),
                     static_cast<uint16_t>(iY < 0 ? 0 : iY >= HEIGHT ? HEIGHT - 1 : iY));
}
}  // namespace

HostWindow::~HostWindow()
{
    if (m_pkTexture)
        SDL_DestroyTexture(m_pkTexture);
    if (m_pkRenderer)
        SDL_DestroyRenderer(m_pkRenderer);
    if (m_pkWindow)
        SDL_DestroyWindow(m_pkWindow);
    // SDL_Quit runs only when SDL_Init succeeded, after every object made from it is gone.
    if (m_bInit)
        SDL_Quit();
}

bool HostWindow::Open()
{
    // Without an X11 or Wayland display, SDL is never started.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return false;
    m_bInit = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (m_bInit)
        m_pkWindow = SDL_CreateWindow("Korvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT, 0);
    if (m_pkWindow)
        m_pkRenderer = SDL_CreateRenderer(m_pkWindow, -1, 0);
    if (m_pkRenderer)
        m_pkTexture =
            SDL_CreateTexture(m_pkRenderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, WIDTH, HEIGHT);
    if (!m_pkTexture)
        std::fprintf(stderr, "korvel: no window (%s); running headless\n", SDL_GetError());
    return m_pkTexture != nullptr;
}

bool HostWindow::Pump()
{
    SDL_Event kEvent;
    while (SDL_PollEvent(&kEvent))
    {
        switch (kEvent.type)
        {
        case SDL_QUIT:
            m_bClosed = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (kEvent.button.button == SDL_BUTTON_LEFT)
            {
                m_bDown = true;
                Touch(TOUCH_DOWN, kEvent.button.x, kEvent.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            // m_bDown pairs each move and release with a left-button press, so moves without a
            // press send nothing, and neither does a release whose press came outside the window.
            if (m_bDown)
                Touch(TOUCH_MOVE, kEvent.motion.x, kEvent.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (kEvent.button.button == SDL_BUTTON_LEFT && m_bDown)
            {
                m_bDown = false;
                Touch(TOUCH_UP, kEvent.button.x, kEvent.button.y);
            }
            break;
        default:
            break;
        }
    }
    return !m_bClosed;
}

void HostWindow::Show(const unsigned char* pubPixels)
{
    // The pitch is WIDTH * 2 bytes, because each RGB565 pixel takes two bytes.
    SDL_UpdateTexture(m_pkTexture, nullptr, pubPixels, WIDTH * 2);
    SDL_RenderCopy(m_pkRenderer, m_pkTexture, nullptr, nullptr);
    SDL_RenderPresent(m_pkRenderer);
}
#else
// Built without SDL2: every run is headless.
HostWindow::~HostWindow() {}

bool HostWindow::Open()
{
    std::fprintf(stderr, "korvel: built without SDL2; running headless\n");
    return false;
}

bool HostWindow::Pump()
{
    return true;
}

void HostWindow::Show(const unsigned char*) {}
#endif
