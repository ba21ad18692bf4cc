// The control panel's squad buttons: each member's passive or aggressive tag, found under
// the buttons, toggled by its own button and shown by the squad-button refresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "characters/SquadFixture.h"
#include "engine/Ui.h"

namespace {

using engine::Vec4;
using game::GameControler;
using testing_support::kDt;

const Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// [SECTION] Finding the tags ------------------------------------------------------------

class PanelTags : public testing::Test {
protected:
    // A squad button named `name`, with a text at `labelPath` and an image at `imagePath`
    // below it (none for an empty path).
    engine::Handle<engine::GameObject> squadButton(const std::string& name,
                                                   const std::string& labelPath,
                                                   const std::string& imagePath) {
        engine::GameObject& b = world.createObject(name);
        if (!labelPath.empty()) {
            chain(b, labelPath).addComponent<engine::UiText>().text = name;
        }
        if (!imagePath.empty()) {
            chain(b, imagePath).addComponent<engine::UiImage>().texture = name;
        }
        return {&b};
    }

    // The object at `path` under `root`, making the missing links.
    engine::GameObject& chain(engine::GameObject& root, const std::string& path) {
        engine::Transform* at = &root.transform();
        size_t from = 0;
        while (from <= path.size()) {
            const size_t slash = std::min(path.find('/', from), path.size());
            const std::string part = path.substr(from, slash - from);
            engine::Transform* next = at->find(part);
            at = next != nullptr ? next : &world.createObject(part, at).transform();
            from = slash + 1;
        }
        return at->gameObject();
    }

    engine::World world;
};

TEST_F(PanelTags, AreCollectedInSquadOrderBeforeTheFirstFrameSkippingButtonsWithout) {
    auto& rules = world.createObject("GameControler").addComponent<GameControler>();
    const std::string label = GameControler::kPassiveLabelPath;
    const std::string image = GameControler::kPassiveImagePath;
    // Set after creation, as a scene does: the lists must wait for the first frame.
    rules.BlackPlayerBtn = squadButton("Black", label, image);
    rules.WhitePlayerBtn = squadButton("White", "", "");
    // Blue has no button at all.
    rules.YellowPlayerBtn = squadButton("Yellow", label, "Action/btn/border_Passive");
    world.runFrame(kDt);

    std::vector<std::string> labels;
    for (const auto& l : rules.playerPassiveLabels) {
        labels.push_back(l->text);
    }
    std::vector<std::string> images;
    for (const auto& i : rules.playerPassiveImages) {
        images.push_back(i->texture);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Black", "Yellow"}));
    EXPECT_EQ(images, (std::vector<std::string>{"Black"})) << "Yellow's frame is not at the path";
}

// [SECTION] Toggling and showing --------------------------------------------------------

class PanelPassiveTags : public testing_support::SquadLevel {
protected:
    engine::GameObject& tagButton(const char* member) {
        const std::string path = std::string("Level/Panel/Squad/") + member + "/Action/btn";
        engine::GameObject* b = world.find(path);
        EXPECT_NE(b, nullptr) << path;
        return *b;
    }
    // A click of the pointer in the middle of the member's tag.
    void clickTag(const char* member) {
        const engine::Vec2 at = engine::uiScreenRect(tagButton(member))->centre();
        frameWith([at](engine::Input& in) {
            in.setPointer(at, true);
            in.setPointer(at, false);
        });
    }
    std::string tagText(const char* member) {
        return tagButton(member)
            .transform()
            .find("Action/Label_Passive")
            ->gameObject()
            .getComponent<engine::UiText>()
            ->text;
    }
    Vec4 frameColor(const char* member) {
        return tagButton(member)
            .transform()
            .find("Action/border_Passive")
            ->gameObject()
            .getComponent<engine::UiImage>()
            ->color;
    }
};

TEST_F(PanelPassiveTags, AClickOnATagTogglesThatMemberAndTheRefreshShowsIt) {
    ASSERT_EQ(rules().playerPassiveLabels.size(), 4u);
    ASSERT_EQ(rules().playerPassiveImages.size(), 4u);
    frames(5);
    EXPECT_EQ(tagText("Black"), "Passive");
    EXPECT_EQ(frameColor("Black"), kGreen);
    EXPECT_EQ(tagText("White"), "Passive");

    clickTag("White");
    EXPECT_TRUE(controls(1).agressive);
    EXPECT_FALSE(controls(0).agressive);
    EXPECT_EQ(hub().currentPlayerIndex, 0) << "the tag is not the squad button under it";
    frames(5);
    EXPECT_EQ(tagText("White"), "Agressive");
    EXPECT_EQ(frameColor("White"), kRed);
    EXPECT_EQ(tagText("Black"), "Passive");
    EXPECT_EQ(frameColor("Black"), kGreen);

    clickTag("White");
    EXPECT_FALSE(controls(1).agressive);
    frames(5);
    EXPECT_EQ(tagText("White"), "Passive");
    EXPECT_EQ(frameColor("White"), kGreen);
}

TEST_F(PanelPassiveTags, EachHandlerTogglesItsMemberAndThoseBeyondTheSquadDoNothing) {
    rules().toggleBlackPlayerPassive();
    EXPECT_TRUE(controls(0).agressive);
    rules().toggleWhitePlayerPassive();
    EXPECT_TRUE(controls(1).agressive);
    rules().toggleBlackPlayerPassive();
    EXPECT_FALSE(controls(0).agressive);
    // Two members here: the Blue and Yellow toggles have no one to change.
    rules().toggleBluePlayerPassive();
    rules().toggleYellowPlayerPassive();
    EXPECT_FALSE(controls(0).agressive);
    EXPECT_TRUE(controls(1).agressive);
    frames(5);
    EXPECT_EQ(tagText("Black"), "Passive");
    EXPECT_EQ(tagText("White"), "Agressive");
}

}  // namespace
