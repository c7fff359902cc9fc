// The text-entry stand-in for the on-screen keyboard: initial text, live
// text, done and cancelled, fed by scripted typing.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Input.h"
#include "tests/engine/EngineTestUtil.h"

namespace {

class TextEntryTest : public EngineTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Load([](Engine::Scene&) {});
    }
};

TEST_F(TextEntryTest, TypingEditsTheLiveTextAndReturnFinishesIt) {
    auto entry = Engine::TextEntry::Open("Jo");
    EXPECT_EQ(entry->text(), "Jo");
    EXPECT_EQ(Engine::TextEntry::Current(), entry);
    app->ScriptText("hn \xc3\xa9");  // "hn é": the last character is two bytes
    app->Step();
    EXPECT_EQ(entry->text(), "John \xc3\xa9");
    EXPECT_FALSE(entry->done());
    app->ScriptKeyDown(Engine::Key::Backspace);
    app->ScriptKeyUp(Engine::Key::Backspace);
    app->Step();
    EXPECT_EQ(entry->text(), "John ");
    entry->SetText("John");  // a filter may rewrite the text
    app->ScriptKeyDown(Engine::Key::Return);
    app->Step();
    EXPECT_EQ(entry->status(), Engine::TextEntry::Status::Done);
    EXPECT_FALSE(entry->cancelled());
    EXPECT_EQ(entry->text(), "John");
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::Key::Return));  // consumed by the entry
    EXPECT_EQ(Engine::TextEntry::Current(), nullptr);
    // Typing after it closed changes nothing.
    app->ScriptText("x");
    app->Step();
    EXPECT_EQ(entry->text(), "John");
}

TEST_F(TextEntryTest, EscapeCancelsAndOpeningAnotherCancelsTheFirst) {
    auto first = Engine::TextEntry::Open("a");
    auto second = Engine::TextEntry::Open("b");
    EXPECT_TRUE(first->cancelled());
    EXPECT_EQ(first->text(), "a");
    app->ScriptKeyDown(Engine::Key::Escape);
    app->Step();
    EXPECT_EQ(second->status(), Engine::TextEntry::Status::Cancelled);
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::BackKey));
    // With no entry open, Escape is the back key again.
    app->ScriptKeyUp(Engine::Key::Escape);
    app->Step();
    app->ScriptKeyDown(Engine::Key::Escape);
    app->Step();
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::BackKey));
}

}  // namespace
