// The game scene's table: the card template, the four seats, the deck, the layout, the bank and the buttons at the
// table.
#include "app/game/GameSceneParts.h"

namespace VantelGame::SceneParts {

// ---------------------------------------------------------------- the table

VantelViews::CardOrvia& MakeCardTemplate(SceneKit& kit) {
    Engine::GameObject& object = kit.Object("CardTemplate", nullptr, {0, -30, 0});
    kit.Sprite(object, VantelArt::CollectionName("satin"), VantelArt::BackName("satin"), OrderCards);
    object.AddComponent<Engine::BoxCollider>();
    object.AddComponent<VantelMotion::SmoothMovement>();
    object.AddComponent<VantelMotion::ZoltSimpleButton>();
    auto& card = object.AddComponent<VantelViews::CardOrvia>();
    object.AddComponent<TemplateSwitch>();
    return card;
}

struct SeatLayout {
    Vector3 position;           // the seat's object
    Vector3 a, b;               // ends of the hand's line, local
    float cardDegrees;          // rotation of the cards in the hand
    Vector3 direction;          // per-axis factor of the slots
    Vector3 revealOffset;       // of a revealed hand, in card widths
    Engine::Vector2 glowSize;   // the highlight behind the hand
    Vector3 nameAt, creditsAt;  // labels, local
    Engine::TextAnchor labelAnchor;
    VantelMotion::SideAnchor side;  // the screen edge the seat keeps to
    float sideOffset;
};

VantelViews::PlayerController& MakeSeat(SceneKit& kit, int screenSeat, const SeatLayout& layout,
                                        VantelViews::CardOrvia& cardTemplate) {
    const VantelArt::TableSoundSet& sounds = VantelArt::TableSounds();
    Engine::GameObject& seat = kit.Object(Names::Seat(screenSeat), nullptr, layout.position);
    Engine::GameObject& a = kit.Marker("PositionA", &seat, layout.a);
    a.transform().SetLocalZDegrees(layout.cardDegrees);
    Engine::GameObject& b = kit.Marker("PositionB", &seat, layout.b);
    b.transform().SetLocalZDegrees(layout.cardDegrees);

    Engine::SpriteRenderer& glow =
        kit.Picture("Highlight", &seat, {0, 0, 0.5f}, GameArt::Glow(layout.glowSize.x, layout.glowSize.y), OrderGlow);
    glow.color = {1, 1, 1, 0};

    const bool own = screenSeat == 0;
    Engine::TextMesh& name = kit.Text("Name", &seat, layout.nameAt, "", OrderTableText,
                                      TextStyleOf(own ? 0.32f : 0.3f, Palette::Cream, true, layout.labelAnchor));
    Engine::GameObject& creditsObject = kit.Object("Credits", &seat, layout.creditsAt);
    auto& creditsMesh = creditsObject.AddComponent<Engine::TextMesh>();
    creditsMesh.text = "0";
    creditsMesh.characterSize = own ? 0.4f : 0.36f;
    creditsMesh.color = Palette::Gold;
    creditsMesh.bold = true;
    creditsMesh.anchor = layout.labelAnchor;
    creditsMesh.sortingOrder = OrderTableText;
    auto& credits = creditsObject.AddComponent<VantelViews::Digital>();
    credits.sound = sounds.tick;
    Engine::GameObject& sound = SoundObject(kit, "SoundAddingCard", &seat, sounds.cardAdd, 0.6f);

    auto& view = seat.AddComponent<VantelViews::PlayerController>();
    view.cardPrototype = &cardTemplate;
    view.namePlayer = &name;
    view.meshCredits = &credits;
    view.selectSprite = &glow;
    view.id = screenSeat;  // the seat arrangement gives screen seats 1 and 2 their numbers per game
    view.openCard = own;
    view.positionA = &a;
    view.positionB = &b;
    view.directionVector = layout.direction;
    view.directionShow = layout.revealOffset;
    view.soundAddingCard = &sound;
    seat.AddComponent<VantelBridge::PlayerAssigner>();
    if (layout.side != VantelMotion::SideAnchor::None) Anchor(seat, layout.side, layout.sideOffset);
    return view;
}

Table MakeTable(SceneKit& kit) {
    Table table;
    const VantelArt::TableSoundSet& sounds = VantelArt::TableSounds();

    kit.felt = &kit.Picture("Felt", nullptr, {0, 0, DepthFelt}, GameArt::Felt, OrderFelt);

    // The layout: one row per suit, the ace at the right. Cards on the table
    // are 0.55 of their size in the hand; the layout object is scaled up so
    // that they read well: 0.72 units wide, 0.8 apart, rows 1.1 apart.
    constexpr float fieldScale = 1.3f;
    Engine::GameObject& field = kit.Object(Names::Field, nullptr, {0, 0.45f, DepthField});
    field.transform().localScale = {fieldScale, fieldScale, 1};
    Engine::GameObject& ru = kit.Marker("PositionRU", &field, {4.8f / fieldScale, 1.65f / fieldScale, 0});
    Engine::GameObject& ld = kit.Marker("PositionLD", &field, {-4.8f / fieldScale, -1.65f / fieldScale, 0});
    Engine::GameObject& falling = SoundObject(kit, "SoundFalling", &field, sounds.cardFall, 0.7f);

    // The mats: the place where cards are laid, one per variant; a tap on the
    // mat is a tap on the table.
    const float matW = 11.2f, matH = 5.0f;
    auto makeMat = [&](const char* name, float z, Engine::Color tint) -> VantelMotion::ZoltSimpleButton& {
        Engine::GameObject& mat = kit.Object(name, nullptr, {0, 0.45f, z});
        Engine::SpriteRenderer& sprite = kit.Sprite(mat, GameArt::Collection, GameArt::Mat(matW, matH), OrderMat);
        sprite.color = tint;
        auto& collider = mat.AddComponent<Engine::BoxCollider>();
        collider.size = {matW, matH, 0.05f};
        return mat.AddComponent<VantelMotion::ZoltSimpleButton>();
    };
    VantelMotion::ZoltSimpleButton& seven = makeMat(Names::TableSeven, DepthMat, {1, 1, 1, 1});
    VantelMotion::ZoltSimpleButton& nine = makeMat(Names::TableNine, DepthMat + 0.05f, {0.8f, 0.95f, 1.0f, 1});

    table.mats = {&seven, &nine};
    auto& fieldView = field.AddComponent<VantelViews::FieldController>();
    fieldView.positionRU = &ru;
    fieldView.positionLD = &ld;
    fieldView.soundFalling = &falling;
    fieldView.background7 = &seven;
    fieldView.background9 = &nine;
    fieldView.speedCard = 0.6f;
    field.AddComponent<VantelBridge::FieldAssigner>();

    VantelViews::CardOrvia& cardTemplate = MakeCardTemplate(kit);
    table.cardTemplate = &cardTemplate;

    // The deck is stacked in the middle of the table; new cards fly in from above.
    Engine::GameObject& deck = kit.Object(Names::Deck, nullptr, {0, 0, 0});
    Engine::GameObject& deckStart = kit.Marker("DeckStart", nullptr, {0, 7, 0});
    Engine::GameObject& deckSound = SoundObject(kit, "SoundDeck", &deck, sounds.deck, 0.7f);

    // The first-deal hint, asked for by the deck at each deal until the player has seen it.
    Engine::GameObject& hint = kit.Object(Names::TutorialHint, nullptr, {0, -2.4f, DepthHint});
    kit.Picture("Panel", &hint, {0, 0, 0}, GameArt::Panel(10.6f, 0.8f), OrderHint);
    Engine::TextMesh& hintText = kit.Label("Text", &hint, {0, 0.02f, -0.01f}, "labelTutorialHintClick", OrderHint + 1,
                                           TextStyleOf(0.28f, Palette::Gold, true));
    hint.AddComponent<TutorialManager>();
    Anchor(hint, VantelMotion::SideAnchor::Down, 2.6f);
    hint.SetActive(false);
    table.tutorial = &hint;

    auto& deckView = deck.AddComponent<VantelViews::DeckController>();
    deckView.soundGenerateDeck = &deckSound;
    deckView.cardPrototype = &cardTemplate;
    deckView.parentCardCollection = &deck;
    deckView.positionStartDeck = &deckStart;
    deckView.tutorialObject = &hint;
    deck.AddComponent<VantelBridge::DeckAssigner>();

    // The seats: the player along the bottom, one robot on each other side.
    const SeatLayout layouts[4] = {
        // 0: the player, cards face up along the bottom edge.
        // The name stands over the hand's left end, where the longest name fits on
        // every screen shape; the credits keep to the left edge beside the hand.
        {{0, -4.05f, 0},
         {-6.5f, 0, 0},
         {6.5f, 0, 0},
         0,
         {1, 0, 0},
         {0, 0.25f, 0},
         {14.6f, 2.2f},
         {-7.0f, 0.98f, 0},
         {-7.95f, 0, 0},
         Engine::TextAnchor::MiddleCenter,
         VantelMotion::SideAnchor::Down,
         0.95f},
        // 1: across the table, along the top edge.
        {{0, 4.1f, 0},
         {-3, 0, 0},
         {3, 0, 0},
         180,
         {1, 0, 0},
         {0, -0.2f, 0},
         {7.9f, 2.0f},
         {3.95f, 0.22f, 0},
         {3.95f, -0.25f, 0},
         Engine::TextAnchor::MiddleLeft,
         VantelMotion::SideAnchor::Top,
         -0.9f},
        // 2: the left edge.
        {{-7.75f, 0.05f, 0},
         {0, -2.2f, 0},
         {0, 2.2f, 0},
         -90,
         {0, 1, 0},
         {0.9f, 0, 0},
         {2.1f, 6.2f},
         {0, 3.5f, 0},
         {0, 3.05f, 0},
         Engine::TextAnchor::MiddleCenter,
         VantelMotion::SideAnchor::Left,
         1.13f},
        // 3: the right edge.
        {{7.75f, 0.05f, 0},
         {0, -2.2f, 0},
         {0, 2.2f, 0},
         90,
         {0, 1, 0},
         {-0.9f, 0, 0},
         {2.1f, 6.2f},
         {0, 3.5f, 0},
         {0, 3.05f, 0},
         Engine::TextAnchor::MiddleCenter,
         VantelMotion::SideAnchor::Right,
         -1.13f},
    };
    for (int i = 0; i < 4; ++i) table.seats.push_back(&MakeSeat(kit, i, layouts[i], cardTemplate));
    // A card dragged from the hand and let go over the table is played there.
    for (VantelMotion::ZoltSimpleButton* mat : table.mats)
        table.seats[0]->dropTargets.emplace_back(mat->GetComponent<Engine::BoxCollider>());
    // The hint waits for the player's first turn (the deck asks for it before dealing).
    auto& hintGate = deck.AddComponent<HintGate>();
    hintGate.hint = &hint;
    hintGate.text = &hintText;
    hintGate.seat = table.seats[0];
    // The player's name reads from the hand's left end; the credits keep to the left edge.
    if (Engine::GameObject* name = table.seats[0]->gameObject().FindChild("Name"))
        name->GetComponent<Engine::TextMesh>()->anchor = Engine::TextAnchor::MiddleLeft;
    if (Engine::GameObject* credits = table.seats[0]->gameObject().FindChild("Credits"))
        Anchor(*credits, VantelMotion::SideAnchor::Left, 0.93f);

    // The bank, in the upper left corner between the left seat and the top seat.
    Engine::GameObject& bank = kit.Object(Names::Bank, nullptr, {-5.3f, 4.15f, 0});
    kit.Picture("Chip", &bank, {-0.75f, 0, 0}, GameArt::Chip, OrderTableText);
    kit.Label("Title", &bank, {-0.25f, 0.25f, 0}, "labelBank", OrderTableText,
              TextStyleOf(0.26f, Palette::Muted, true, Engine::TextAnchor::MiddleLeft));
    Engine::GameObject& bankValue = kit.Object("Value", &bank, {-0.25f, -0.2f, 0});
    auto& bankMesh = bankValue.AddComponent<Engine::TextMesh>();
    bankMesh.text = "0";
    bankMesh.characterSize = 0.42f;
    bankMesh.color = Palette::Gold;
    bankMesh.bold = true;
    bankMesh.anchor = Engine::TextAnchor::MiddleLeft;
    bankMesh.sortingOrder = OrderTableText;
    auto& bankDigits = bankValue.AddComponent<VantelViews::Digital>();
    bankDigits.sound = sounds.tick;
    auto& bankView = bank.AddComponent<VantelViews::BankController>();
    bankView.meshBank = &bankDigits;
    for (VantelViews::PlayerController* seat : table.seats) bankView.players.emplace_back(seat);
    bankView.timeoutChanges = 0.8f;
    bank.AddComponent<VantelBridge::UniversalAssigner>("", "", Events::OnBank);
    Anchor(bank, VantelMotion::SideAnchor::Left, 3.59f);
    Anchor(bank, VantelMotion::SideAnchor::Top, -0.85f);

    // A seat's pass: "-50" rising by its counter, and a line over the player's hand that
    // says who passed and what it cost.
    Engine::GameObject& passes = kit.Object("PassNotice");
    Engine::GameObject& passLine = kit.Object("PassMessage", &passes, {0, -2.4f, DepthHint + 0.5f});
    kit.Picture("Panel", &passLine, {0, 0, 0}, GameArt::Panel(10.6f, 0.8f), OrderHint - 2);
    Engine::TextMesh& passText =
        kit.Text("Text", &passLine, {0, 0.02f, -0.01f}, "", OrderHint - 1, TextStyleOf(0.28f, Palette::Cream, true));
    Anchor(passLine, VantelMotion::SideAnchor::Down, 2.6f);
    const Vector3 noticeAt[4] = {
        {-7.95f, 0.8f, -0.5f}, {6.0f, -0.25f, -0.5f}, {1.25f, 3.05f, -0.5f}, {-1.25f, 3.05f, -0.5f}};
    auto& notice = passes.AddComponent<PassNotice>();
    notice.line = &passLine;
    notice.lineText = &passText;
    for (int i = 0; i < 4; ++i) {
        notice.seats.emplace_back(table.seats[std::size_t(i)]);
        notice.labels.emplace_back(&kit.Text("PassNotice", &table.seats[std::size_t(i)]->gameObject(), noticeAt[i], "",
                                             OrderTableText + 1,
                                             TextStyleOf(0.4f, Engine::Color{1.0f, 0.45f, 0.38f, 1}, true)));
    }
    passes.AddComponent<VantelBridge::UniversalAssigner>("", "", Events::OnBank);

    // The turn timer (no state shows it; start-up hides it).
    Engine::GameObject& timer = kit.Object("Timer", nullptr, {0, -2.55f, 0});
    Engine::TextMesh& timerMesh =
        kit.Text("Value", &timer, {0, 0, 0}, "", OrderTableText, TextStyleOf(0.4f, Palette::Gold, true));
    auto& timerView = timer.AddComponent<VantelViews::TimerController>();
    timerView.meshTimer = &timerMesh;
    timer.AddComponent<VantelBridge::UniversalAssigner>("", Events::OnTimerHide, "");

    // The seat arrangement for the number of players.
    Engine::GameObject& arrangement = kit.Object("ScreenPlayers");
    auto& screenPlayers = arrangement.AddComponent<VantelViews::ScreenPlayerController>();
    for (VantelViews::PlayerController* seat : table.seats) screenPlayers.players.emplace_back(seat);
    arrangement.AddComponent<VantelBridge::ScreenPlayerAssigner>();

    // The menu button in the upper right corner.
    Engine::GameObject& menu = kit.Object(Names::MenuButton, nullptr, {8.3f, 4.45f, -1});
    kit.Sprite(menu, GameArt::Collection, GameArt::MenuIcon, OrderTableText);
    auto& menuCollider = menu.AddComponent<Engine::BoxCollider>();
    menuCollider.size = {0.8f, 0.8f, 0.1f};
    auto& menuButton = menu.AddComponent<VantelMotion::ZoltSimpleButton>();
    menuButton.buttonUpSprite = GameArt::MenuIcon;
    menuButton.buttonDownSprite = GameArt::MenuIconDown;
    menuButton.buttonDisabledSprite = GameArt::MenuIconDown;
    Anchor(menu, VantelMotion::SideAnchor::Right, -0.6f);
    Anchor(menu, VantelMotion::SideAnchor::Top, -0.55f);
    table.menuButton = &menuButton;
    return table;
}

// ------------------------------------------------------------- the overlays

}  // namespace VantelGame::SceneParts
