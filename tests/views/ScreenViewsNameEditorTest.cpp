// The player name editor on the engine's text entry: a tap on the field opens it with the
// field's text, the field follows what is typed, Enter is "done", Escape is "cancel", and the
// letters-and-digits filter when it is switched on.

#include "bridge/UniversalAssigner.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "tests/views/ScreenViewsFixture.h"
#include "views/PlayerNameEditor.h"

using namespace ScreenViewsTesting;

// Drives the editor through three inputs: raised events such as "on_name_show", scripted key and
// text input, and taps on the field's button. The fixture builds a panel with hide and show
// markers, a text field and a tap button, and hangs the event assigner on the same object. A tap
// opens a text entry that starts from the field, later frames copy the typed text back, and
// closing the entry sends an input that a test reads through Inputs(). Scripted text and keys take
// effect only when Frames runs, so checks come after at least one frame.
class NameEditorTest : public ScreenViewsTest {
protected:
    void SetUp() override {
        ScreenViewsTest::SetUp();
        Build([this] {
            Object("EditorHidden", {0, -40, 0});
            Object("EditorShown", {0, 0, 0});
            Engine::GameObject& panel = Object("NameEditor", {0, -40, 0});
            view = &panel.AddComponent<VantelViews::PlayerNameEditor>();
            view->positionHide = Scene().Find("EditorHidden");
            view->positionShow = Scene().Find("EditorShown");
            view->meshEdit = &Text("Field", &panel);
            view->buttonNameEdit = &Button("FieldTap", {0, 0, 0}, &panel);
            panel.AddComponent<VantelBridge::UniversalAssigner>("on_name_show", "on_name_hide", "");
        });
    }
    void TearDown() override {
        // The open entry is reached through a static call and does not belong to the scene, so one
        // left behind by a failed assertion could still be current in the next test. It is closed
        // while the base fixture is still up.
        if (auto open = Engine::TextEntry::Current()) open->Close(true);
        ScreenViewsTest::TearDown();
    }
    std::string Field() const { return view->meshEdit->text; }
    void Type(const std::string& text) {
        app->ScriptText(text);
        Frames(1);
    }
    // Press and release get a frame of their own, so the key is up again before the test goes on.
    void Key(Engine::Key key) {
        app->ScriptKeyDown(key);
        Frames(1);
        app->ScriptKeyUp(key);
        Frames(1);
    }

    VantelViews::PlayerNameEditor* view = nullptr;
};

TEST_F(NameEditorTest, TypingFollowsTheEntryAndEnterReportsDone) {
    std::vector<std::string> logged;
    // The sink writes into a local vector by reference, so the previous sink has to be put back
    // before this test returns. It covers only the show event.
    auto previous = Engine::Log::SetSink([&](Engine::LogLevel, const std::string& line) { logged.push_back(line); });
    Raise("on_name_show", {"Ann"});
    Engine::Log::SetSink(previous);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Show: PlayerName"), logged.end());
    EXPECT_EQ(Field(), "Ann");
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{0, 0, 0}));

    Tap(*view->buttonNameEdit);
    ASSERT_TRUE(view->touchScreenKeyboard);
    EXPECT_EQ(view->touchScreenKeyboard->text(), "Ann") << "the entry starts from the field";
    // The entry already holds "Ann", so the typed text is appended to it: "Ann" and "a Петров!"
    // give "Anna Петров!".
    Type("a Петров!");
    EXPECT_EQ(Field(), "Anna Петров!") << "without the filter the field shows exactly what is typed";
    app->ScriptKeyDown(Engine::Key::Backspace);
    Frames(1);
    EXPECT_EQ(Field(), "Anna Петров");
    Key(Engine::Key::Return);
    ASSERT_EQ(Inputs().size(), 1u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"done", "Anna Петров"}));

    Frames(5);
    EXPECT_EQ(Inputs().size(), 1u) << "one result per entry";
}

TEST_F(NameEditorTest, EscapeReportsCancelWithTheText) {
    Raise("on_name_show", {"Bo"});
    Tap(*view->buttonNameEdit);
    Type("b");
    Key(Engine::Key::Escape);
    ASSERT_EQ(Inputs().size(), 1u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"cancel", "Bob"}));
    EXPECT_EQ(Engine::TextEntry::Current(), nullptr);
}

TEST_F(NameEditorTest, WithTheFilterTheFieldAndTheEntryKeepOnlyLettersAndDigits) {
    view->FilterEnable = true;
    Raise("on_name_show", {""});
    Tap(*view->buttonNameEdit);
    Type("John Smith");
    EXPECT_EQ(Field(), "JohnSmith");
    EXPECT_EQ(view->touchScreenKeyboard->text(), "JohnSmith");
    // The unfiltered text is "JohnSmith 2024 and more". Its first twelve characters are "JohnSmith
    // 20", and dropping the space leaves eleven, "JohnSmith20".
    Type(" 2024 and more");
    EXPECT_EQ(Field(), "JohnSmith20") << "twelve characters examined at most, the space among them";
    Key(Engine::Key::Return);
    ASSERT_EQ(Inputs().size(), 1u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"done", "JohnSmith20"}));
}

TEST_F(NameEditorTest, WithTheFilterTextTypedInTheClosingFrameIsFilteredToo) {
    view->FilterEnable = true;
    Raise("on_name_show", {"Al"});
    Tap(*view->buttonNameEdit);
    // Text and Return are queued for the same frame, so the entry closes before an ordinary
    // following frame could filter the text. The result must still be "Al B!" reduced to "AlB".
    app->ScriptText(" B!");
    app->ScriptKeyDown(Engine::Key::Return);
    Frames(2);
    ASSERT_EQ(Inputs().size(), 1u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"done", "AlB"}));
}

TEST_F(NameEditorTest, HidingKeepsTheEntryWatchedAndASecondTapReplacesTheEntry) {
    Raise("on_name_show", {"X"});
    Tap(*view->buttonNameEdit);
    // Keeps a handle to the first entry, because the second tap puts another one into the view's
    // field and the old one is still to be asked whether it was cancelled.
    auto first = view->touchScreenKeyboard;
    Type("1");
    Tap(*view->buttonNameEdit);  // a second entry in place of the first
    EXPECT_TRUE(first->cancelled());
    EXPECT_NE(view->touchScreenKeyboard, first);
    EXPECT_EQ(view->touchScreenKeyboard->text(), "X1");

    Raise("on_name_hide");
    EXPECT_FALSE(view->IsShow());
    Type("2");
    EXPECT_EQ(Field(), "X12") << "still followed while hidden";
    Key(Engine::Key::Return);
    ASSERT_EQ(Inputs().size(), 1u) << "the replaced entry reports nothing";
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"done", "X12"}));
}

TEST_F(NameEditorTest, DestroyingTheEditorCancelsItsEntry) {
    Raise("on_name_show", {"Y"});
    Tap(*view->buttonNameEdit);
    auto entry = view->touchScreenKeyboard;
    ASSERT_TRUE(entry);
    // Unlike Escape, which reports "cancel", an entry ended by destruction sends no input. The
    // handle taken above lets the test ask the entry after its editor is gone.
    Scene().Destroy(view->gameObject());
    Frames(1);
    EXPECT_TRUE(entry->cancelled());
    EXPECT_EQ(Engine::TextEntry::Current(), nullptr);
    EXPECT_TRUE(Inputs().empty());
}

TEST(NameFilterTest, KeepsAsciiLettersAndDigitsOfTheFirstTwelveCharacters) {
    struct Case {
        const char* input;
        const char* kept;
    };
    // The cut to twelve comes before the filtering, so dropped characters use up places:
    // "Иван12345678901" has 15 characters, the first twelve are four Cyrillic letters and
    // "12345678", and only the digits stay. The literal with the malformed byte is split in two
    // because a following "b" would otherwise be read as part of the hex escape.
    for (const Case& c : {
             Case{"John Smith", "JohnSmith"},
             Case{"abcdefghijklmno", "abcdefghijkl"},  // 15 letters: the first 12
             Case{"ab defghijkl", "abdefghijkl"},      // 12 characters, the third a space: 11 kept
             Case{"Иван", ""},                         // letters outside ASCII are dropped
             Case{"Иван12345678901", "12345678"},      // the limit counts characters, not bytes
             Case{"line\nfeed", "linefeed"},
             Case{"a\xff"
                  "b",
                  "ab"},  // a malformed byte is one dropped character
             Case{"", ""},
         })
        EXPECT_EQ(VantelViews::PlayerNameEditor::Filter(c.input), c.kept) << c.input;
}
