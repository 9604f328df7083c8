// What the GL renderer picks from what it knows about the picture and the driver.
#include "engine/render/GlRenderer.h"

#include <gtest/gtest.h>

using engine::GlRenderer;

namespace {

TEST(RenderChoices, ShadowMapFollowsThePictureSize) {
    struct Case {
        int w, h, max, want;
    };
    // The size grows with the picture: 512 at 270x480, 1024 at 540x960, 2048 at 1080x1920. The
    // last three rows pin the limits: max caps it, and a 64x64 picture still gets 512.
    for (const Case& c : {Case{270, 480, 2048, 512}, Case{540, 960, 2048, 1024}, Case{1080, 1920, 2048, 2048},
                          Case{2160, 3840, 2048, 2048}, Case{1080, 1920, 1024, 1024}, Case{64, 64, 2048, 512}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " max " << c.max);
        EXPECT_EQ(GlRenderer::ShadowMapSizeFor(c.w, c.h, c.max), c.want);
    }
}

TEST(RenderChoices, SoftwareDriversAreRecognised) {
    struct Case {
        const char* name;
        bool software;
    };
    // The Radeon name mentions LLVM and is still hardware, so that word alone must not decide. A
    // null name counts as hardware.
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Google SwiftShader", true}, Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(GlRenderer::IsSoftwareRenderer(c.name), c.software);
    }
}

}  // namespace
