/*
 * Stands in for a real renderer where nothing is drawn: it counts frames and, if asked to collect
 * statistics, builds each camera's draw list just to add up its sizes.
 */
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

namespace engine {

bool NullRenderer::Init(std::string* error) {
    if (error) error->clear();
    return true;
}

void NullRenderer::Render(Scene& scene, int widthPx, int heightPx) {
    ++stats_.frames;
    // Reset before the early returns, so a frame that collects nothing reports zeros and not the
    // previous frame's counts. Only the frame counter accumulates.
    stats_.cameras = stats_.opaque = stats_.transparent = stats_.shadowCasters = stats_.billboards = 0;
    stats_.drawCalls = 0;
    if (!collectStats_) return;
    auto* world = scene.FindSystem<RenderWorld>();
    if (!world) return;
    // A zero or negative size leaves the last screen size in place.
    if (widthPx > 0 && heightPx > 0) Screen::Set(widthPx, heightPx, Screen::dpiScale());
    DrawList list;
    for (Camera* cam : Camera::allCameras(&scene)) {
        DrawListBuilder::Build(*world, *cam, list);
        ++stats_.cameras;
        stats_.opaque += static_cast<int>(list.opaque.size());
        stats_.transparent += static_cast<int>(list.transparent.size());
        stats_.shadowCasters += static_cast<int>(list.shadowCasters.size());
        for (auto& b : list.billboards) stats_.billboards += static_cast<int>(b.items.size());
    }
}

}  // namespace engine
