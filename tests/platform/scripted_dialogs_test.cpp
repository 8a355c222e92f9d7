/*
 * Checks that ScriptedDialogs::password answers from the inputs queue in order and records each
 * call's prompt and title in shown, but never the answer.
 */
#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

// The password box answers from the input queue and keeps only its prompt.
TEST(ScriptedDialogs, PasswordIsAnsweredButNotRecorded) {
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back("Hemligt-17");
    EXPECT_EQ(dialogs.password("Skriv lösenord för ftp-uppladdning:", "Uppladdning av PDF-filer"), "Hemligt-17");
    // With the queue used up the answer is empty, yet the call is still recorded.
    EXPECT_EQ(dialogs.password("Skriv lösenord för ftp-uppladdning:", "Uppladdning av PDF-filer"), "");
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::Password);
    EXPECT_EQ(dialogs.shown[0].text, "Skriv lösenord för ftp-uppladdning:");
    EXPECT_EQ(dialogs.shown[0].title, "Uppladdning av PDF-filer");
}
