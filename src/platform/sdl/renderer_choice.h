#pragma once
// Which SDL renderer the window gets. A machine whose only OpenGL is Mesa's software
// rasteriser (llvmpipe, softpipe, swrast) draws the game faster and in a fraction of the memory
// with SDL's own software renderer, presented straight to the window (no GL framebuffer); a
// machine with a real GPU gets a hardware renderer.

#include <SDL.h>

#include <functional>
#include <string>

#include "platform/sdl/backend.h"

namespace dicedare {

// Whether a GPU's render node (/dev/dri/renderD*) is there for this process to open. Without
// one, every OpenGL on Linux is a software one.
bool gpu_render_node_present();

// Whether an OpenGL (or WebGL) renderer string names a software rasteriser.
bool software_gl_name(const std::string& gl_renderer);

// Whether the desktop has a GPU to draw with: a render node to open, and Mesa not told to
// rasterise in software. `why` says what was found when it has none.
bool desktop_gpu_present(std::string& why);

// Makes the renderer of the window by `choice`; null with SDL's error when none can be made.
// `why` tells which one was taken and why (logged in SDL's render category). The automatic
// choice asks `gpu_present` whether there is a GPU that is not a software one.
SDL_Renderer* make_window_renderer(
    SDL_Window* window, RendererChoice choice, std::string& why,
    const std::function<bool(std::string& why)>& gpu_present = desktop_gpu_present);

}  // namespace dicedare
