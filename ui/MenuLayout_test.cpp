/*
 * Builds a screen, a dialog and the menu controller in one engine with an emptied asset store,
 * then checks the fallback objects and the log all three builds share.
 */
#include "ui/MenuLayout.h"

#include "platform/assets/LocalStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "ui/DialogLayout.h"
#include "ui/MenuControllerLayout.h"
#include "ui/MenuController.h"
#include "ui/MenuTemplate.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

// The frames come from the package; a package without them (a broken
// install) gives named empty objects and log lines, never a crash.
TEST(MenuLayoutTest, WithoutThePackagesFramesTheObjectsAreEmptyAndTheLogNamesTheTemplates)
{
    platform::engine::Engine engine;
    engine.Log().SetEcho(false);
    // Must come before the first Build, because templates are instantiated during the build
    // itself.
    platform::engine::GameService<platform::assets::LocalStore>(engine).Clear();

    MenuLayout::Parts parts;
    // No name is passed, so the root takes MenuTemplate::ClassName, which the next check expects
    // to be "MenuTemplate".
    auto& menu = MenuLayout::Build<MenuTemplate>(engine, parts);
    EXPECT_EQ(parts.root->Name(), "MenuTemplate");
    EXPECT_EQ(&menu.Object(), parts.root);
    EXPECT_EQ(parts.contents, nullptr);

    DialogLayout::Frame frame;
    auto& dialog = DialogLayout::Build<MessageDialog>(engine, frame);
    EXPECT_EQ(dialog.Object().Name(), "MessageDialog");
    EXPECT_EQ(frame.panel, nullptr);

    auto& controller = MenuControllerLayout::Build(engine);
    EXPECT_EQ(controller.Object().Name(), "MenuController");
    EXPECT_FALSE(controller.goMenuContentRoot);

    // Three builds leave four paths in the log, since the dialog accounts for two: the shared
    // dialog frame and MessageDialog's own template.
    for (char const* path : { MenuLayout::TemplatePath, DialogLayout::TemplatePath, MessageDialog::TemplatePath, MenuControllerLayout::TemplatePath })
        EXPECT_TRUE(engine.Log().Contains(path)) << path;
}

}
}
