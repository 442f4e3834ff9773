#pragma once
// Video playback on libtheora: each playback decodes its clip in step with game time and, once
// the window has a renderer, keeps an RGB streaming texture of the clip's size with the current
// frame (converted from Y'CbCr as each frame is decoded; the renderer scales it when drawn).
// Without a renderer (headless runs, or before the window opens) playbacks still decode and keep
// time, and texture() is 0. A service made for a window opens the clips prepared before the
// window's first frame only once that frame has been shown.
//
// The value of VideoPlayback::texture() is the SDL_Texture* itself; a raw image that shows it
// draws it with SDL_RenderCopy on the same renderer.

#include <memory>
#include <string>

#include "platform/video.h"

struct SDL_Renderer;

namespace dicedare {

// Gives the playbacks of `video` (those open now and those opened later) the renderer that
// makes their textures. Call it once the window's renderer exists, and with null before that
// renderer is destroyed: the textures made on it are released then. A video service that is not
// made by make_theora_video is left alone.
void set_video_renderer(VideoService& video, SDL_Renderer* renderer);

// Tells the playbacks of `video` that the window has shown a frame: in a window, clips prepared
// before its first frame open once it has been shown (make_theora_video).
void video_frame_shown(VideoService& video);

}  // namespace dicedare
