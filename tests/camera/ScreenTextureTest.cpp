// The screen overlay's camera and image: the render target, the frame rate, the wait for
// the overlay's main texture, and the layer slots with their log lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestWorld.h"
#include "camera/blackScreenTextureAssign.h"
#include "camera/darkScreenTexture.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/UiImage.h"
#include "engine/World.h"

namespace {

using testing_support::kDt;

// Runs frames of a small world and checks what two components do with a render target and a shared
// material. The helpers build one object for the camera and one for the image, and both use the
// fixture's own rt and overlay, so a test can change a texture on the material and see the camera
// component notice it in the next frame. overlayCamera has to run before camera is read, because
// it sets that pointer. What the components report is captured in log, which the tests read as
// exact text or as counts.
class ScreenTexture : public testing::Test {
protected:
    // The overlay camera rendering into `rt`, and the overlay image showing it.
    camera::blackScreenTextureAssign& overlayCamera(bool main = true) {
        engine::GameObject& o = world.createObject("OverlayCamera");
        camera = &o.addComponent<engine::Camera>();
        auto& assign = o.addComponent<camera::blackScreenTextureAssign>();
        assign.mainTexture = main;
        assign.rt = rt;
        return assign;
    }
    engine::UiImage& overlayImage() {
        auto& image = world.createObject("Overlay").addComponent<engine::UiImage>();
        image.material = overlay;
        return image;
    }

    engine::World world;
    engine::LogCapture log;
    std::shared_ptr<engine::RenderTexture> rt = std::make_shared<engine::RenderTexture>(320, 180);
    std::shared_ptr<engine::Material> overlay = std::make_shared<engine::Material>("overlay");
    engine::Camera* camera = nullptr;
};

TEST_F(ScreenTexture, TheOverlayCameraRendersIntoItsTextureOnceAndOnlyTheMainOneSetsTheRate) {
    // Both passes share one world, so in the second one the first, main component still gets its
    // frames. The rate staying at -1 there also shows that the main one set it just once.
    for (const bool main : {true, false}) {
        SCOPED_TRACE(main);
        world.application().targetFrameRate = -1;
        const camera::blackScreenTextureAssign& assign = overlayCamera(main);
        EXPECT_EQ(camera->renderRequests(), 0u) << "not before the first frame";
        world.runFrame(kDt);
        EXPECT_EQ(assign.mCamera.get(), camera);
        EXPECT_EQ(camera->targetTexture, rt);
        EXPECT_EQ(camera->renderRequests(), 1u);
        EXPECT_EQ(world.application().targetFrameRate, main ? 45 : -1);
        world.runFrame(kDt);
        EXPECT_EQ(camera->renderRequests(), 1u);
    }
}

TEST_F(ScreenTexture, TheOverlayCameraWaitsForTheImagesMainTextureThenLogsTheSizesOnce) {
    camera::blackScreenTextureAssign& assign = overlayCamera();
    world.runFrame(kDt);
    EXPECT_EQ(log.countContaining("texture"), 0) << "no image to wait for";

    assign.targetMat = &overlayImage();
    // Two frames give two log lines: the component looks again in each frame until a texture is
    // there.
    world.runFrame(kDt);
    world.runFrame(kDt);
    EXPECT_EQ(log.countContaining("no texture yet"), 2);
    EXPECT_FALSE(assign.assigned);

    // An image file in the main slot has no size to tell yet.
    overlay->setTexture("_MainTex", std::string("textures/overlay.png"));
    world.runFrame(kDt);
    EXPECT_EQ(log.countContaining("no texture yet"), 3);

    overlay->setMainTexture(std::make_shared<engine::RenderTexture>(640, 360));
    world.runFrame(kDt);
    EXPECT_TRUE(assign.assigned);
    EXPECT_TRUE(log.has("main texture 640 x 360, render target 320 x 180"));
    // Emptied so that the next frame is judged alone: once assigned is true, it must log nothing
    // at all.
    log.clear();
    world.runFrame(kDt);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ScreenTexture, TheOverlayImagePutsTexturesIntoItsLayerSlots) {
    engine::GameObject& o = world.createObject("Overlay");
    o.addComponent<engine::UiImage>().material = overlay;
    auto& dark = o.addComponent<camera::darkScreenTexture>();
    dark.textureMask = "textures/mask.png";
    // No frame has run and the test never sets mat, so it was filled in while the component was
    // being added. That is why the image gets its material first.
    ASSERT_EQ(dark.mat, overlay);
    const int third = engine::Material::propertyToID("_ThirdLayer");
    const int second = engine::Material::propertyToID("_SecondLayer");
    EXPECT_NE(third, second);
    // The name is put together at run time, so the id has to come from its characters and not from
    // the address of a literal.
    EXPECT_EQ(third, engine::Material::propertyToID(std::string("_Third") + "Layer"));

    const auto a = std::make_shared<engine::RenderTexture>(8, 8);
    const auto b = std::make_shared<engine::RenderTexture>(4, 4);
    dark.addTextureToShader(a, true);
    EXPECT_EQ(overlay->renderTexture("_ThirdLayer"), a);
    EXPECT_FALSE(overlay->hasTexture("_SecondLayer"));
    EXPECT_EQ(log.lines().back(), "adding texture _ThirdLayer " + std::to_string(third));
    dark.addTextureToShader(b, false);
    EXPECT_EQ(overlay->renderTexture("_SecondLayer"), b);
    EXPECT_EQ(overlay->renderTexture("_ThirdLayer"), a);
    // The two log lines differ by a space before the id, and both comparisons are exact.
    EXPECT_EQ(log.lines().back(), "adding texture _SecondLayer" + std::to_string(second));

    dark.applyToShader();
    EXPECT_TRUE(log.has("applyToShader"));
    EXPECT_EQ(overlay->texturePath("_SecondLayer"), "textures/mask.png");
    // A slot holds a file path or a render texture, not both: writing the mask's path drops b.
    EXPECT_EQ(overlay->renderTexture("_SecondLayer"), nullptr);

    // An image without a material: nothing to put textures into, and no crash.
    auto& bare = world.createObject("Bare").addComponent<camera::darkScreenTexture>();
    bare.addTextureToShader(a, true);
    bare.applyToShader();
    EXPECT_EQ(bare.mat, nullptr);
}

}  // namespace
