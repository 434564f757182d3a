// The help opened from a message over a modal dialog belongs to that dialog, so it takes input
// while the dialog is open; opened from the menu it is the main window's again.
#include <QApplication>
#include <QDialog>

#include "editor/ui/helpwindow.h"
#include "window_fixture.h"

namespace {

TEST_F(WindowTest, HelpOverAModalDialogIsThatDialogsWindow) {
    QDialog modal(window.get());
    modal.setModal(true);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    window->helptopic(9);
    auto* help = modal.findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    modal.hide();
    window->helpcontents();
    EXPECT_EQ(help->parentWidget(), window.get());
    EXPECT_TRUE(help->isVisible());
}

} // namespace
