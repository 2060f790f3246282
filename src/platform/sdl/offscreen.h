#pragma once
// Off-screen rendering of the current app's frame to a PNG file, with a software renderer on a
// surface: works without a display (SDL_VIDEODRIVER=dummy), for tests, tools and reviewers.

#include <filesystem>

namespace platform {

// Draws what the current app (App::Current(), e.g. a HeadlessApp) shows now into a width x height
// picture and saves it as a PNG (atomically; missing parent folders are created). The frame is
// laid out for the app's screen size and scaled to fit, with black bars when the aspects differ.
// False, with a logged error naming the file, when there is no app or the file cannot be written.
[[nodiscard]] bool RenderToPng(int width, int height, const std::filesystem::path& png);

}  // namespace platform
