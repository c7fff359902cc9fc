// The game scene's menu screens: the lobby, the game selection, the rules, the records, the top-score
// table and the credits table.
#include "app/game/GameSceneParts.h"

namespace VantelGame::SceneParts {

// Two separate trees are built here. The cover has no parent, so it stays in place while the lobby
// panel slides, and its own controller and assigner work apart from the lobby's. The lobby gets
// its titles, avatar and buttons first, then its view is handed the pieces it has to drive.
void MakeLobby(SceneKit& kit) {
    // The backdrop that covers the table while no game runs.
    Engine::GameObject& cover = kit.Object("GameplayCover", nullptr, {0, 0, -1});
    // Order 50 puts this picture over everything on the table (0 to 20) and under the screens (200
    // and up). The same renderer is handed to the frame's FrameFit and to the gameplay view below,
    // so replacing it means updating both.
    Engine::SpriteRenderer& coverSprite = kit.Sprite(cover, GameArt::Collection, GameArt::CoverPlain, OrderCover);
    // Its frame keeps to the edges of the visible area on every screen shape.
    kit.Picture("Frame", &cover, {0, 0, -0.01f}, GameArt::CoverFrame, OrderCover + 1)
        .gameObject()
        .AddComponent<FrameFit>()
        .backdrop = &coverSprite;
    auto& gameplay = cover.AddComponent<VantelViews::GameplayController>();
    gameplay.foreground = &coverSprite;
    cover.AddComponent<VantelBridge::GameplayAssigner>();

    // `lobby` names a reference member of the returned struct, so the `const` here doesn't reach
    // the object and children and components can still be added. The object starts at the hidden
    // marker, 40 units up, so the lobby isn't on screen until something slides it down.
    const auto [places, lobby] = MakeSlidingPanel(kit, Names::Lobby, {0, 0, DepthScreens});
    // Two title sets; the lobby keeps the one for the system language. Each is the
    // name, the emblem and a fan of the four cards that open its variant. (`lobby` is
    // captured by name: the browser build's compiler cannot capture a structured binding.)
    auto addTitle = [&, &lobby = lobby](const char* name, Engine::Color colour,
                                        int openingMeaning) -> Engine::GameObject& {
        // Both title sets stand on exactly the same spot, so they would overlap if they were shown
        // together. That is why the view gets them in two separate lists further down.
        Engine::GameObject& title = kit.Object(name, &lobby, {-3.9f, 0.9f, 0});
        kit.LiteralText("Name", &title, {0, 1.0f, 0}, "Vantel", OrderScreens + 1, TextStyleOf(1.5f, colour, true));
        kit.Picture("Emblem", &title, {0, -0.45f, 0}, GameArt::Emblem, OrderScreens + 1);
        for (int suit = 0; suit < 4; ++suit) {
            // `k` is the card's distance from the middle of the fan: -1.5, -0.5, 0.5, 1.5. Suit 0
            // lands at x -1.125 and y -2.53 (0.08 * 2.25 = 0.18 below -2.35), suit 1 at x -0.375
            // and y -2.37. Squaring `k` makes the drop equal on both sides, which gives the arc.
            const float k = float(suit) - 1.5f;
            Engine::GameObject& card = kit.Object("Fan" + std::to_string(suit), &title,
                                                  {k * 0.75f, -2.35f - 0.08f * k * k, -0.01f * float(suit)});
            // All four cards share one sorting order; the z step of 0.01 per suit in their
            // positions is what tells them apart in depth, with each later card nearer to the
            // camera.
            kit.ThemedCard(card, CardSide::Face(suit, openingMeaning), OrderScreens + 2);
            // The turn is proportional to the distance from the middle: 18, 6, -6 and -18 degrees
            // from the first card to the last, so the two halves of the fan mirror each other.
            card.transform().SetLocalZDegrees(-12.0f * k);
            card.transform().localScale = {1.15f, 1.15f, 1};
        }
        return title;
    };
    // The meanings 5 and 7 are the same ones MakeSelectGame puts on its "seven" and "nine" tiles;
    // change them together, or the lobby's fan and the tiles will show different opening cards.
    Engine::GameObject& titleMain = addTitle("TitleMain", Palette::Gold, 5);
    Engine::GameObject& titleNines = addTitle("TitleNines", Palette::Cream, 7);

    // The avatar (the lobby state hides it when the lobby opens).
    Engine::GameObject& avatar = kit.Object("Avatar", &lobby, {-7.3f, 3.7f, 0});
    Engine::SpriteRenderer& avatarSprite =
        kit.Sprite(avatar, GameArt::Collection, GameArt::AvatarDefault, OrderScreens + 1);
    auto& avatarView = avatar.AddComponent<VantelViews::Avatars>();
    avatarView.image = &avatarSprite;
    avatar.AddComponent<VantelBridge::UniversalAssigner>("", Events::OnAvatarHide, "");

    kit.Picture("Panel", &lobby, {4.1f, 0, 0.01f}, GameArt::Panel(5.8f, 7.4f), OrderScreens);
    // The style decides more than the look: in the loop below a Primary entry is also taller (1.05
    // against 0.9), has larger text and pushes the next row 1.4 down instead of 1.2.
    struct Entry {
        const char* name;
        const char* label;
        GameArt::ButtonStyle style;
    };
    // "fresh_game" is shown only while a game is stored ("new_game" then continues it); it
    // takes no row of its own otherwise.
    const Entry entries[] = {{"new_game", "labelNewGame", GameArt::ButtonStyle::Primary},
                             {"fresh_game", "labelNewGame", GameArt::ButtonStyle::Secondary},
                             {"records", "labelRecords", GameArt::ButtonStyle::Secondary},
                             {"rules", "labelRules", GameArt::ButtonStyle::Secondary},
                             {"settings", "labelSettings", GameArt::ButtonStyle::Secondary},
                             {"exit", "labelExit", GameArt::ButtonStyle::Secondary}};
    std::vector<Engine::Ref<VantelMotion::ZoltSimpleButton>> buttons;
    // `y` is the centre line of the next row. "new_game" takes 2.6, "fresh_game" is made at 1.2
    // without moving `y`, so "records" also takes 1.2, and then "rules" 0, "settings" -1.2 and
    // "exit" -2.4.
    float y = 2.6f;
    for (const Entry& e : entries) {
        buttons.emplace_back(&kit.Button(e.name, &lobby, {4.1f, y, -0.02f}, e.label, 4.6f,
                                         e.style == GameArt::ButtonStyle::Primary ? 1.05f : 0.9f, e.style,
                                         OrderScreens + 2, e.style == GameArt::ButtonStyle::Primary ? 0.42f : 0.36f));
        // The comparison goes through std::string because `==` on two `const char*` would compare
        // addresses, not text. The button is switched off at once because it stands on the same
        // spot as "records"; it can only be shown after the rows have been moved apart.
        if (std::string(e.name) == "fresh_game") {
            buttons.back()->gameObject().SetActive(false);
            continue;
        }
        y -= e.style == GameArt::ButtonStyle::Primary ? 1.4f : 1.2f;
    }
    auto& view = lobby.AddComponent<VantelViews::LobbyController>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    // The order of this list matters: it is the order of `entries`, and the six heights of
    // `rowsWithFresh` follow it one to one. A new entry needs its own height there. Those rows are
    // tighter (1.1 apart after the first step of 1.2) so that six of them fit the panel, which
    // reaches from -3.7 to 3.7.
    view.buttons = buttons;
    // The rows of the buttons, in their order, while both "new_game" and "fresh_game" show.
    view.rowsWithFresh = {2.9f, 1.7f, 0.6f, -0.5f, -1.6f, -2.7f};
    view.spritesVantel = {&titleMain};
    view.spritesNines = {&titleNines};
    lobby.AddComponent<VantelBridge::LobbyAssigner>();
}

// The button names matter outside this function: BuildGameScene searches this screen for a button
// named "seven" to give it the keyboard focus first. If the name is changed here only, that search
// finds nothing and silently leaves the screen without a first choice.
void MakeSelectGame(SceneKit& kit) {
    const auto [places, screen] = MakeSlidingPanel(kit, Names::SelectGame, {0, 0, DepthScreens});
    kit.TranslatedText("Title", &screen, {0, 3.9f, 0}, "labelSelectTitle", OrderScreens + 1,
                       TextStyleOf(0.6f, Palette::Gold, true));
    kit.TranslatedText("Stake", &screen, {0, 3.2f, 0}, "labelStake", OrderScreens + 1,
                       TextStyleOf(0.3f, Palette::Muted));
    std::vector<Engine::Ref<VantelMotion::ZoltSimpleButton>> buttons;
    struct Tile {
        const char* name;
        const char* label;
        const char* info;
        float x;
        int meaning;  // the opening card shown on the tile
    };
    // The tiles are 5 units wide and their centres 6 apart, which leaves a gap of 1 unit between
    // them. They are added to `buttons` in this order, ahead of "help" and "close".
    for (const Tile& t : {Tile{"seven", "labelSeven", "labelSevenInfo", -3.0f, 5},
                          Tile{"nine", "labelNine", "labelNineInfo", 3.0f, 7}}) {
        // The button gets an empty label because the tile carries its own texts and cards. They
        // are made as children of the tile, so they move with it and their positions are measured
        // from its centre.
        VantelMotion::ZoltSimpleButton& tile = kit.Button(t.name, &screen, {t.x, 0.2f, -0.02f}, "", 5.0f, 4.6f,
                                                          GameArt::ButtonStyle::Tile, OrderScreens + 2);
        Engine::GameObject& object = tile.gameObject();
        // The opening card of the variant, and a second one fanned behind it.
        Engine::GameObject& back = kit.Object("Back", &object, {-0.45f, 0.85f, -0.01f});
        back.transform().localScale = {1.3f, 1.3f, 1};
        // The layers on a tile go up by order and towards the camera together: the tile itself at
        // +2, this card at +3 and z -0.01, the face card and the texts at +4 and z -0.02. The face
        // therefore covers part of the turned back.
        kit.ThemedCard(back, CardSide::Back(), OrderScreens + 3);
        back.transform().SetLocalZDegrees(12);
        Engine::GameObject& face = kit.Object("Card", &object, {0.3f, 0.9f, -0.02f});
        face.transform().localScale = {1.3f, 1.3f, 1};
        kit.ThemedCard(face, CardSide::Face(0, t.meaning), OrderScreens + 4);
        kit.TranslatedText("Name", &object, {0, -0.95f, -0.02f}, t.label, OrderScreens + 4,
                           TextStyleOf(0.6f, Palette::Gold, true));
        kit.TranslatedText("Info", &object, {0, -1.65f, -0.02f}, t.info, OrderScreens + 4,
                           TextStyleOf(0.3f, Palette::Cream));
        // Marks the variant of a stored game while a new one is chosen.
        kit.LiteralText("Stored", &object, {0, -2.02f, -0.02f}, "", OrderScreens + 4,
                        TextStyleOf(0.3f, Palette::Gold, true));
        buttons.emplace_back(&tile);
    }
    buttons.emplace_back(&kit.Button("help", &screen, {-2.6f, -3.5f, -0.02f}, "labelHelp", 4.0f, 0.9f,
                                     GameArt::ButtonStyle::Secondary, OrderScreens + 2));
    buttons.emplace_back(&kit.Button("close", &screen, {2.6f, -3.5f, -0.02f}, "labelBack", 4.0f, 0.9f,
                                     GameArt::ButtonStyle::Secondary, OrderScreens + 2));
    // What a new game costs while one is stored, asked before it starts.
    Engine::TextMesh& warning = kit.LiteralText("Warning", &screen, {0, -2.55f, -0.02f}, "", OrderScreens + 4,
                                                TextStyleOf(0.3f, Palette::Cream));
    // The view gets the warning's mesh directly, but not the "Stored" texts. Those can be told
    // apart only by their name and by the tile they hang under, so keep both as they are.
    auto& view = screen.AddComponent<VantelViews::SelectGameController>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttons = buttons;
    view.warning = &warning;
    screen.AddComponent<VantelBridge::SelectGameAssigner>();
}

// The panel and the text object inside it each have an assigner for the same pair of events, so
// one show or hide event reaches both: the panel's view moves the box, while the text object deals
// with its own content.
void MakeRules(SceneKit& kit) {
    const auto [places, panel] = MakeSlidingPanel(kit, Names::Rules, {0, 0, DepthScreens});
    // The view shows 10 units from bottom to top, so a height of 9.6 leaves 0.2 free above and
    // below. The left edge is at -8.4, and the title and the first column start 0.5 inside it.
    kit.Picture("Panel", &panel, {0, 0, 0.01f}, GameArt::Panel(16.8f, 9.6f), OrderScreens);
    kit.TranslatedText("Title", &panel, {-7.9f, 4.25f, 0}, "labelRulesTitle", OrderScreens + 1,
                       TextStyleOf(0.42f, Palette::Gold, true, Engine::TextAnchor::MiddleLeft));
    VantelMotion::ZoltSimpleButton& close = kit.Button("close", &panel, {6.7f, 4.2f, -0.02f}, "labelClose", 2.6f, 0.75f,
                                                       GameArt::ButtonStyle::Primary, OrderScreens + 2, 0.32f);
    auto& view = panel.AddComponent<ButtonPanel>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttons = {&close};
    panel.AddComponent<VantelBridge::UniversalAssigner>(Events::OnRulesShow, Events::OnRulesHide, "");

    // The rules in two columns; SimpleTextMesh keeps the text's own line breaks
    // (no wrapping of its own), RulesColumns wraps by the font's widths.
    const float textSize = 0.245f;
    Engine::GameObject& textObject = kit.Object("Text", &panel, {-7.9f, 3.6f, 0});
    // This mesh is set up by hand on an object that also carries the text component, the assigner
    // and the column splitter. The second column repeats the same size, colour, anchor, alignment
    // and order through TextStyleOf; a change to one has to be made to the other, or the columns
    // will not match.
    auto& mesh = textObject.AddComponent<Engine::TextMesh>();
    mesh.characterSize = textSize;
    mesh.color = Palette::Cream;
    mesh.anchor = Engine::TextAnchor::UpperLeft;
    mesh.alignment = Engine::TextAlignment::Left;
    mesh.sortingOrder = OrderScreens + 1;
    // Both columns start switched off, the second one a few lines below, so no text is drawn until
    // other code enables them.
    mesh.enabled = false;
    auto& text = textObject.AddComponent<VantelMotion::SimpleTextMesh>();
    text.countCharInLine = 100000;
    textObject.AddComponent<VantelBridge::UniversalAssigner>(Events::OnRulesShow, Events::OnRulesHide, "");
    Engine::TextMesh& second = kit.LiteralText(
        "Text2", &panel, {0.3f, 3.6f, 0}, "", OrderScreens + 1,
        TextStyleOf(textSize, Palette::Cream, false, Engine::TextAnchor::UpperLeft, Engine::TextAlignment::Left));
    second.enabled = false;
    auto& columns = textObject.AddComponent<RulesColumns>();
    columns.first = &mesh;
    columns.second = &second;
    // The first column runs from -7.9 to -0.3 and the second from 0.3 to 7.9, so the gutter is 0.6
    // and the right margin equals the left one. A wider column would run into its neighbour unless
    // the second text's x moves too.
    columns.columnWidth = 7.6f;
    columns.columnHeight = 8.0f;  // from the text's top to just above the panel's lower edge
}

// The left side holds the fixed buttons. The right side is one place shared by the statistics, the
// name editor and the progress chart, so the first two get a hidden and a shown marker of their
// own and slide independently of the screen.
void MakeRecords(SceneKit& kit) {
    const auto [places, screen] = MakeSlidingPanel(kit, Names::Records, {0, 0, DepthScreens});
    kit.TranslatedText("Title", &screen, {-5.2f, 3.9f, 0}, "labelRecordsTitle", OrderScreens + 1,
                       TextStyleOf(0.6f, Palette::Gold, true));
    std::vector<Engine::Ref<VantelMotion::ZoltSimpleButton>> buttons;
    buttons.emplace_back(&kit.Button("local", &screen, {-5.2f, 2.2f, -0.02f}, "labelLocal", 4.4f, 0.95f,
                                     GameArt::ButtonStyle::Secondary, OrderScreens + 2));
    buttons.emplace_back(&kit.Button("global", &screen, {-5.2f, 0.95f, -0.02f}, "labelGlobal", 4.4f, 0.95f,
                                     GameArt::ButtonStyle::Secondary, OrderScreens + 2));
    buttons.emplace_back(&kit.Button("name", &screen, {-5.2f, -0.3f, -0.02f}, "labelChangeName", 4.4f, 0.95f,
                                     GameArt::ButtonStyle::Secondary, OrderScreens + 2));
    buttons.emplace_back(&kit.Button("progress", &screen, {-5.2f, -1.55f, -0.02f}, "labelProgress", 4.4f, 0.95f,
                                     GameArt::ButtonStyle::Secondary, OrderScreens + 2));
    // The gap between "progress" at -1.55 and this button at -3.6 is used: MakePlayerPicture puts
    // the player's avatar there, at -2.62. A further button in this column would cover it.
    buttons.emplace_back(&kit.Button("close", &screen, {-5.2f, -3.6f, -0.02f}, "labelBack", 4.4f, 0.95f,
                                     GameArt::ButtonStyle::Primary, OrderScreens + 2));

    // The player's own numbers, on the right.
    const Vector3 panelAt{2.6f, 0.1f, -0.05f};
    // These markers are children of the screen, unlike those of PanelPlaces, which have no parent.
    // The statistics object is a child too, so it can take the marker's local position as it is,
    // and the panel travels along whenever the whole screen slides.
    Engine::GameObject& statsHide = kit.Marker("StatisticsHidden", &screen, {panelAt.x, HiddenY, panelAt.z});
    Engine::GameObject& statsShow = kit.Marker("StatisticsShown", &screen, panelAt);
    Engine::GameObject& stats = kit.Object("Statistics", &screen, statsHide.transform().localPosition);
    kit.Picture("Panel", &stats, {0, 0, 0.01f}, GameArt::Panel(9.0f, 7.6f), OrderScreens + 2);
    kit.TranslatedText("Caption", &stats, {0, 3.05f, 0}, "labelLocal", OrderScreens + 3,
                       TextStyleOf(0.42f, Palette::Gold, true));
    // The credits, then games, wins, losses and the win rate per variant and in total.
    kit.TranslatedText("Label_credits", &stats, {-3.8f, 2.2f, 0}, "labelCredits", OrderScreens + 3,
                       TextStyleOf(0.36f, Palette::Cream, false, Engine::TextAnchor::MiddleLeft));
    Engine::TextMesh& creditsValue = kit.LiteralText(
        "Value_credits", &stats, {3.8f, 2.2f, 0}, "0", OrderScreens + 3,
        TextStyleOf(0.42f, Palette::Gold, true, Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right));
    // Under them, while the score server counts another total for the player.
    Engine::TextMesh& unverifiedMark = kit.TranslatedText(
        "Mark_unverified", &stats, {3.8f, 1.74f, 0}, "labelUnverified", OrderScreens + 3,
        TextStyleOf(0.26f, Palette::Muted, false, Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right));
    // The suffix keeps the object names of the columns apart: the games figure is "Value_games_7",
    // "Value_games_9" or, for the total, "Value_games". Code 0 is not a variant; the loop below
    // uses it to recognise the total column.
    struct Column {
        const char* label;
        const char* suffix;  // of the value names: "" for the total
        int code;
        float x;
    };
    const Column columns[] = {
        {"labelSeven", "_7", 7, 0.7f}, {"labelNine", "_9", 9, 2.25f}, {"labelTotalColumn", "", 0, 3.8f}};
    const char* rowLabels[] = {"labelTotalGames", "labelTotalWin", "labelTotalLose", "labelCoefficient"};
    const char* rowNames[] = {"games", "wins", "losses", "ratio"};
    auto& statistics = stats.AddComponent<VantelViews::StatisticPlayer>();
    for (const Column& column : columns) {
        kit.TranslatedText(
            std::string("Column") + column.suffix, &stats, {column.x, 1.2f, 0}, column.label, OrderScreens + 3,
            TextStyleOf(0.28f, Palette::Muted, true, Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right));
        // The slots follow `rowNames`: games, wins, losses, ratio. The assignments after the inner
        // loop pick them by index, so reordering the rows without changing those would put figures
        // under the wrong labels.
        Engine::TextMesh* values[4] = {};
        float y = 0.6f;
        for (int i = 0; i < 4; ++i) {
            // The row labels belong to the whole table, not to a column. Making them only in the
            // total's pass creates each once; without the test every label would be made three
            // times on the same spot.
            if (column.code == 0)
                kit.TranslatedText(std::string("Label_") + rowNames[i], &stats, {-3.8f, y, 0}, rowLabels[i],
                                   OrderScreens + 3,
                                   TextStyleOf(0.34f, Palette::Cream, false, Engine::TextAnchor::MiddleLeft));
            values[i] = &kit.LiteralText(std::string("Value_") + rowNames[i] + column.suffix, &stats, {column.x, y, 0},
                                         "0", OrderScreens + 3,
                                         TextStyleOf(0.38f, column.code == 0 ? Palette::Gold : Palette::Cream, true,
                                                     Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right));
            y -= 0.6f;
        }
        // The total has fields of its own in the view, while each variant is added to a list
        // together with its code, so another variant column needs only another line in `columns`
        // and room for its x.
        if (column.code == 0) {
            statistics.totalGames = values[0];
            statistics.totalWin = values[1];
            statistics.totalLose = values[2];
            statistics.coeficient = values[3];
        } else {
            statistics.variants.push_back({column.code, values[0], values[1], values[2], values[3]});
        }
    }
    // Below, the games against each robot level, over both variants.
    const struct {
        VantelConsole::RobotLevel level;
        const char* label;
        const char* name;
    } levelRows[] = {{VantelConsole::RobotLevel::Relaxed, "textLevelRelaxed", "relaxed"},
                     {VantelConsole::RobotLevel::Sharp, "textLevelSharp", "sharp"},
                     {VantelConsole::RobotLevel::Master, "textLevelMaster", "master"}};
    // The four rows above end at -1.2 (0.6, 0, -0.6, -1.2), so the levels start half a unit lower
    // and run -1.7, -2.08, -2.46. The close button at -3.2 limits how many more would fit.
    float levelY = -1.7f;
    for (const auto& row : levelRows) {
        kit.TranslatedText(std::string("Label_level_") + row.name, &stats, {-3.8f, levelY, 0}, row.label,
                           OrderScreens + 3, TextStyleOf(0.28f, Palette::Muted, false, Engine::TextAnchor::MiddleLeft));
        Engine::TextMesh& figures = kit.LiteralText(
            std::string("Value_level_") + row.name, &stats, {3.8f, levelY, 0}, "0/0", OrderScreens + 3,
            TextStyleOf(0.3f, Palette::Cream, true, Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right));
        statistics.levels.push_back({row.level, &figures});
        levelY -= 0.38f;
    }
    VantelMotion::ZoltSimpleButton& statsClose =
        kit.Button("statistics_close", &stats, {0, -3.2f, -0.02f}, "labelClose", 3.2f, 0.75f,
                   GameArt::ButtonStyle::Secondary, OrderScreens + 4, 0.3f);
    // The view was added before most of its texts existed because the loops above fill its lists
    // as they go; the remaining pointers are set here, once everything is made.
    statistics.positionHide = &statsHide;
    statistics.positionShow = &statsShow;
    statistics.buttonClose = &statsClose;
    statistics.credits = &creditsValue;
    statistics.unverified = &unverifiedMark;

    // The name editor, in the same place (shown while the player has no name).
    Engine::GameObject& editHide = kit.Marker("NameEditorHidden", &screen, {panelAt.x, HiddenY + 20, panelAt.z});
    Engine::GameObject& editShow = kit.Marker("NameEditorShown", &screen, panelAt);
    // The editor waits 20 units higher than the statistics, at 60 instead of 40. Both panels are
    // 7.6 high, so they don't overlap while both are hidden.
    Engine::GameObject& edit = kit.Object("NameEditor", &screen, editHide.transform().localPosition);
    kit.Picture("Panel", &edit, {0, 0, 0.01f}, GameArt::Panel(9.0f, 7.6f), OrderScreens + 2);
    kit.TranslatedText("Caption", &edit, {0, 2.6f, 0}, "labelEnterName", OrderScreens + 3,
                       TextStyleOf(0.46f, Palette::Gold, true));
    kit.TranslatedText("Hint", &edit, {0, 1.7f, 0}, "labelNameHint", OrderScreens + 3,
                       TextStyleOf(0.27f, Palette::Muted));
    // Button fills this pointer with the mesh of its label, which here serves as the input line.
    // It is null until that call and is dereferenced right after it, so the last argument must not
    // be dropped.
    Engine::TextMesh* field = nullptr;
    VantelMotion::ZoltSimpleButton& fieldButton =
        kit.Button("name_field", &edit, {0, 0.2f, -0.02f}, "", 6.4f, 1.1f, GameArt::ButtonStyle::Tile, OrderScreens + 4,
                   0.48f, &field);
    field->color = Palette::Gold;
    auto& editor = edit.AddComponent<VantelViews::PlayerNameEditor>();
    editor.positionHide = &editHide;
    editor.positionShow = &editShow;
    editor.meshEdit = field;
    editor.buttonNameEdit = &fieldButton;
    editor.FilterEnable = true;

    auto& view = screen.AddComponent<VantelViews::RecordsController>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttons = buttons;
    view.statisticPlayer = &statistics;
    view.nameEditor = &editor;
    screen.AddComponent<VantelBridge::RecordsAssigner>();
    AddRecordsProgress(kit, screen);
}

// This screen lies over the records screen, so it is half a unit nearer to the camera and draws at
// +9 to +12, above the orders up to +4 that MakeRecords uses. The nearer depth matters for
// presses: its colliders come before those of the buttons underneath. It still stays behind the
// overlays at -6.
void MakeTopScore(SceneKit& kit) {
    const auto [places, screen] = MakeSlidingPanel(kit, Names::TopScore, {0, 0, DepthScreens - 0.5f});
    // A backdrop of its own: the records screen it opens from stays hidden under it on any screen shape.
    kit.Picture("Backdrop", &screen, {0, 0, 0.02f}, GameArt::CoverPlain, OrderScreens + 9).color = {0.8f, 0.8f, 0.8f,
                                                                                                    1};
    kit.Picture("Panel", &screen, {0, 0, 0.01f}, GameArt::Panel(16.8f, 9.6f), OrderScreens + 10);
    kit.TranslatedText("Title", &screen, {0, 4.1f, 0}, "labelTopScoreTitle", OrderScreens + 11,
                       TextStyleOf(0.52f, Palette::Gold, true));
    kit.TranslatedText("PlayerColumn", &screen, {-4.6f, 3.35f, 0}, "labelPlayer", OrderScreens + 11,
                       TextStyleOf(0.28f, Palette::Muted, true, Engine::TextAnchor::MiddleLeft));
    kit.TranslatedText(
        "ScoreColumn", &screen, {4.6f, 3.35f, 0}, "labelScore", OrderScreens + 11,
        TextStyleOf(0.28f, Palette::Muted, true, Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right));
    auto& view = screen.AddComponent<VantelViews::TopScoreController>();
    // The loop below runs to this same field, so the two lists always have as many entries as the
    // view expects. Eleven rows from 2.8 in steps of 0.5 end at -2.2, just above the notice at
    // -2.95; more rows need a smaller step.
    view.countItems = 11;
    float y = 2.8f;
    for (int row = 0; row < view.countItems; ++row) {
        // A row's name and score are two separate meshes that belong together only by having the
        // same index in both lists, so they have to be added in the same pass.
        view.meshNames.emplace_back(
            &kit.LiteralText("Name" + std::to_string(row), &screen, {-4.6f, y, 0}, "", OrderScreens + 11,
                             TextStyleOf(0.32f, Palette::Cream, false, Engine::TextAnchor::MiddleLeft)));
        view.meshScore.emplace_back(&kit.LiteralText(
            "Score" + std::to_string(row), &screen, {4.6f, y, 0}, "", OrderScreens + 11,
            TextStyleOf(0.32f, Palette::Cream, true, Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right)));
        y -= 0.5f;
    }
    view.meshNotice =
        &kit.LiteralText("Notice", &screen, {0, -2.95f, 0}, "", OrderScreens + 11, TextStyleOf(0.24f, Palette::Muted));
    VantelMotion::ZoltSimpleButton& close = kit.Button("close", &screen, {0, -3.95f, -0.02f}, "labelBack", 3.4f, 0.85f,
                                                       GameArt::ButtonStyle::Primary, OrderScreens + 12);
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttonClose = &close;
    view.selectColor = Palette::Win;
    screen.AddComponent<VantelBridge::TopScoreAssigner>();
}

// An overlay rather than a screen: it appears over the table at the end of a game, so it uses the
// overlay depth and orders. The panel is 17.2 wide, which leaves about 0.3 on each side of a 16:9
// screen.
void MakeCreditsTable(SceneKit& kit) {
    const auto [places, table] = MakeSlidingPanel(kit, Names::Credits, {0, 0.2f, DepthOverlay});
    // The rows on the left, the chart of the game on the right (AddGameOverChart).
    kit.Picture("Panel", &table, {0, 0, 0.01f}, GameArt::Panel(17.2f, 7.6f), OrderOverlay);
    // The centre of the left half. The columns stand 3.4 to each side of it, names from -7.6 and
    // credits ending at -0.8, which keeps the right half free for the chart. Moving this value
    // shifts the headings and the rows together.
    const float rowsX = -4.2f;
    kit.TranslatedText("Caption", &table, {0, 3.25f, 0}, "labelGameOverTitle", OrderOverlay + 1,
                       TextStyleOf(0.3f, Palette::Muted, true));
    Engine::TextMesh& title =
        kit.LiteralText("Title", &table, {0, 2.55f, 0}, "", OrderOverlay + 1, TextStyleOf(0.46f, Palette::Gold, true));
    title.gameObject().AddComponent<VantelMotion::TextFit>().maxWidth = 9.6f;  // a long name stays on the panel
    // What went back into the account, under the rows.
    Engine::TextMesh& account =
        kit.LiteralText("Account", &table, {0, -2.0f, 0}, "", OrderOverlay + 1, TextStyleOf(0.26f, Palette::Cream));
    kit.TranslatedText("PlayersColumn", &table, {rowsX - 3.4f, 1.55f, 0}, "labelPlayersColumn", OrderOverlay + 1,
                       TextStyleOf(0.26f, Palette::Muted, true, Engine::TextAnchor::MiddleLeft));
    kit.TranslatedText(
        "CreditsColumn", &table, {rowsX + 3.4f, 1.55f, 0}, "labelCreditsColumn", OrderOverlay + 1,
        TextStyleOf(0.26f, Palette::Muted, true, Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right));
    auto& view = table.AddComponent<VantelViews::TableCreditsController>();
    float y = 0.9f;
    // One row for each of the four seats, at 0.9, 0.18, -0.54 and -1.26. The account line at -2.0
    // follows at nearly the same distance, so a fifth row would land on it.
    for (int row = 0; row < 4; ++row) {
        view.meshPlayers.emplace_back(
            &kit.LiteralText("Player" + std::to_string(row), &table, {rowsX - 3.4f, y, 0}, "", OrderOverlay + 1,
                             TextStyleOf(0.4f, Palette::Cream, true, Engine::TextAnchor::MiddleLeft)));
        view.meshCredits.emplace_back(&kit.LiteralText(
            "Credits" + std::to_string(row), &table, {rowsX + 3.4f, y, 0}, "", OrderOverlay + 1,
            TextStyleOf(0.4f, Palette::Cream, true, Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right)));
        y -= 0.72f;
    }
    // The name comes from the shared constant because BuildGameScene looks this button up by it
    // for the first keyboard focus.
    VantelMotion::ZoltSimpleButton& toLobby =
        kit.Button(Names::CreditsToLobby, &table, {0, -2.95f, -0.02f}, "labelInLobby", 3.8f, 0.9f,
                   GameArt::ButtonStyle::Primary, OrderOverlay + 2);
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttonInLobby = &toLobby;
    view.meshTitle = &title;
    view.meshAccount = &account;
    view.colorWin = Palette::Win;
    view.colorDefault = Palette::Cream;
    table.AddComponent<VantelBridge::TableCreditsAssigner>();
    AddGameOverChart(kit, table);
}

}  // namespace VantelGame::SceneParts
