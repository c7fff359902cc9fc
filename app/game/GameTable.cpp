// The game scene's table: the felt, the layout and its mats, the card template, the deck with the first-deal
// hint, the four seats, the bank, the pass notice, the timer, the seat arrangement and the menu button.
//
// MakeTable builds them in that order. The order is part of the scene: components awake and start in the order they
// are added, and pictures of one drawing order and depth are drawn in the order they were made.
#include "app/game/GameSceneParts.h"

namespace VantelGame::SceneParts {

namespace {

// A figure that counts up or down to its new value with a tick (a seat's credits, the bank).
VantelViews::Digital& Counter(SceneKit& kit, const std::string& name, Engine::GameObject& parent, Vector3 local,
                              float size, Engine::TextAnchor anchor) {
    Engine::TextMesh& mesh =
        kit.LiteralText(name, &parent, local, "0", OrderTableText, TextStyleOf(size, Palette::Gold, true, anchor));
    auto& digits = mesh.gameObject().AddComponent<VantelViews::Digital>();
    digits.sound = VantelArt::TableSounds().tick;
    return digits;
}

void MakeFelt(SceneKit& kit) {
    kit.felt = &kit.Picture("Felt", nullptr, {0, 0, DepthFelt}, GameArt::FeltOf(DefaultTheme::Table), OrderFelt);
}

// The place where cards are laid for one variant; a tap on the mat is a tap on the table.
VantelMotion::ZoltSimpleButton& MakeMat(SceneKit& kit, const char* name, float z, Engine::Color tint) {
    const float w = 11.2f, h = 5.0f;
    Engine::GameObject& mat = kit.Object(name, nullptr, {0, 0.45f, z});
    kit.Sprite(mat, GameArt::Collection, GameArt::Mat(w, h), OrderMat).color = tint;
    auto& collider = mat.AddComponent<Engine::BoxCollider>();
    collider.size = {w, h, 0.05f};
    return mat.AddComponent<VantelMotion::ZoltSimpleButton>();
}

// The layout: one row per suit, the ace at the right, on the mat of the variant played. Cards on the table are 0.55
// of their size in the hand; the layout object is scaled up so that they read well: 0.72 units wide, 0.8 apart, rows
// 1.1 apart. Returns the mats (seven, nine).
std::vector<VantelMotion::ZoltSimpleButton*> MakeLayout(SceneKit& kit) {
    constexpr float fieldScale = 1.3f;
    Engine::GameObject& field = kit.Object(Names::Field, nullptr, {0, 0.45f, DepthField});
    field.transform().localScale = {fieldScale, fieldScale, 1};
    Engine::GameObject& ru = kit.Marker("PositionRU", &field, {4.8f / fieldScale, 1.65f / fieldScale, 0});
    Engine::GameObject& ld = kit.Marker("PositionLD", &field, {-4.8f / fieldScale, -1.65f / fieldScale, 0});
    Engine::GameObject& falling = SoundObject(kit, "SoundFalling", &field, VantelArt::TableSounds().cardFall, 0.7f);

    VantelMotion::ZoltSimpleButton& seven = MakeMat(kit, Names::TableSeven, DepthMat, {1, 1, 1, 1});
    VantelMotion::ZoltSimpleButton& nine = MakeMat(kit, Names::TableNine, DepthMat + 0.05f, {0.8f, 0.95f, 1.0f, 1});

    auto& view = field.AddComponent<VantelViews::FieldController>();
    view.positionRU = &ru;
    view.positionLD = &ld;
    view.soundFalling = &falling;
    view.background7 = &seven;
    view.background9 = &nine;
    view.speedCard = 0.6f;
    field.AddComponent<VantelBridge::FieldAssigner>();
    return {&seven, &nine};
}

VantelViews::CardOrvia& MakeCardTemplate(SceneKit& kit) {
    Engine::GameObject& object = kit.Object("CardTemplate", nullptr, {0, -30, 0});
    kit.Card(object, DefaultTheme::CardDeck, CardSide::Back(), OrderCards);
    object.AddComponent<Engine::BoxCollider>();
    object.AddComponent<VantelMotion::SmoothMovement>();
    object.AddComponent<VantelMotion::ZoltSimpleButton>();
    auto& card = object.AddComponent<VantelViews::CardOrvia>();
    object.AddComponent<TemplateSwitch>();
    return card;
}

// The first-deal hint over the player's hand, asked for by the deck at each deal until the player has seen it.
// Hidden until then; `text` is its line.
Engine::GameObject& MakeFirstDealHint(SceneKit& kit, Engine::TextMesh*& text) {
    Engine::GameObject& hint = kit.Object(Names::TutorialHint, nullptr, {0, -2.4f, DepthHint});
    kit.Picture("Panel", &hint, {0, 0, 0}, GameArt::Panel(10.6f, 0.8f), OrderHint);
    text = &kit.TranslatedText("Text", &hint, {0, 0.02f, -0.01f}, "labelTutorialHintClick", OrderHint + 1,
                               TextStyleOf(0.28f, Palette::Gold, true));
    hint.AddComponent<TutorialManager>();
    Anchor(hint, VantelMotion::SideAnchor::Down, 2.6f);
    hint.SetActive(false);
    return hint;
}

struct Deck {
    Engine::GameObject* deck;
    Engine::GameObject* hint;
    Engine::TextMesh* hintText;
};

// The deck is stacked in the middle of the table; new cards fly in from above.
Deck MakeDeck(SceneKit& kit, VantelViews::CardOrvia& cardTemplate) {
    Engine::GameObject& deck = kit.Object(Names::Deck, nullptr, {0, 0, 0});
    Engine::GameObject& start = kit.Marker("DeckStart", nullptr, {0, 7, 0});
    Engine::GameObject& sound = SoundObject(kit, "SoundDeck", &deck, VantelArt::TableSounds().deck, 0.7f);
    Engine::TextMesh* hintText = nullptr;
    Engine::GameObject& hint = MakeFirstDealHint(kit, hintText);

    auto& view = deck.AddComponent<VantelViews::DeckController>();
    view.soundGenerateDeck = &sound;
    view.cardPrototype = &cardTemplate;
    view.parentCardCollection = &deck;
    view.positionStartDeck = &start;
    view.tutorialObject = &hint;
    deck.AddComponent<VantelBridge::DeckAssigner>();
    return {&deck, &hint, hintText};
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

// The seats in screen order: the player along the bottom, one robot on each other side.
const SeatLayout SeatLayouts[4] = {
    // 0: the player, cards face up along the bottom edge.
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

VantelViews::PlayerController& MakeSeat(SceneKit& kit, int screenSeat, const SeatLayout& layout,
                                        VantelViews::CardOrvia& cardTemplate) {
    Engine::GameObject& seat = kit.Object(Names::Seat(screenSeat), nullptr, layout.position);
    Engine::GameObject& a = kit.Marker("PositionA", &seat, layout.a);
    a.transform().SetLocalZDegrees(layout.cardDegrees);
    Engine::GameObject& b = kit.Marker("PositionB", &seat, layout.b);
    b.transform().SetLocalZDegrees(layout.cardDegrees);

    Engine::SpriteRenderer& glow =
        kit.Picture("Highlight", &seat, {0, 0, 0.5f}, GameArt::Glow(layout.glowSize.x, layout.glowSize.y), OrderGlow);
    glow.color = {1, 1, 1, 0};

    const bool own = screenSeat == 0;
    Engine::TextMesh& name = kit.LiteralText("Name", &seat, layout.nameAt, "", OrderTableText,
                                             TextStyleOf(own ? 0.32f : 0.3f, Palette::Cream, true, layout.labelAnchor));
    VantelViews::Digital& credits =
        Counter(kit, "Credits", seat, layout.creditsAt, own ? 0.4f : 0.36f, layout.labelAnchor);
    Engine::GameObject& sound = SoundObject(kit, "SoundAddingCard", &seat, VantelArt::TableSounds().cardAdd, 0.6f);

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

// What only the player's seat has: the mats take a card dragged from its hand, the first-deal hint waits for its
// first turn (the deck asks for the hint before dealing), its name reads from the hand's left end, where the longest
// name fits on every screen shape, and its credits keep to the left edge beside the hand.
void FinishPlayerSeat(VantelViews::PlayerController& seat, const std::vector<VantelMotion::ZoltSimpleButton*>& mats,
                      const Deck& deck) {
    for (VantelMotion::ZoltSimpleButton* mat : mats)
        seat.dropTargets.emplace_back(mat->GetComponent<Engine::BoxCollider>());
    auto& hintGate = deck.deck->AddComponent<HintGate>();
    hintGate.hint = deck.hint;
    hintGate.text = deck.hintText;
    hintGate.seat = &seat;
    if (Engine::GameObject* name = seat.gameObject().FindChild("Name"))
        name->GetComponent<Engine::TextMesh>()->anchor = Engine::TextAnchor::MiddleLeft;
    if (Engine::GameObject* credits = seat.gameObject().FindChild("Credits"))
        Anchor(*credits, VantelMotion::SideAnchor::Left, 0.93f);
}

// The bank, in the upper left corner between the left seat and the top seat.
void MakeBank(SceneKit& kit, const std::vector<VantelViews::PlayerController*>& seats) {
    Engine::GameObject& bank = kit.Object(Names::Bank, nullptr, {-5.3f, 4.15f, 0});
    kit.Picture("Chip", &bank, {-0.75f, 0, 0}, GameArt::Chip, OrderTableText);
    kit.TranslatedText("Title", &bank, {-0.25f, 0.25f, 0}, "labelBank", OrderTableText,
                       TextStyleOf(0.26f, Palette::Muted, true, Engine::TextAnchor::MiddleLeft));
    VantelViews::Digital& value =
        Counter(kit, "Value", bank, {-0.25f, -0.2f, 0}, 0.42f, Engine::TextAnchor::MiddleLeft);
    auto& view = bank.AddComponent<VantelViews::BankController>();
    view.meshBank = &value;
    for (VantelViews::PlayerController* seat : seats) view.players.emplace_back(seat);
    view.timeoutChanges = 0.8f;
    bank.AddComponent<VantelBridge::UniversalAssigner>("", "", Events::OnBank);
    Anchor(bank, VantelMotion::SideAnchor::Left, 3.59f);
    Anchor(bank, VantelMotion::SideAnchor::Top, -0.85f);
}

// A seat's pass: "-50" rising by its counter, and a line over the player's hand that says who passed and what it
// cost.
void MakePassNotice(SceneKit& kit, const std::vector<VantelViews::PlayerController*>& seats) {
    Engine::GameObject& passes = kit.Object("PassNotice");
    Engine::GameObject& line = kit.Object("PassMessage", &passes, {0, -2.4f, DepthHint + 0.5f});
    kit.Picture("Panel", &line, {0, 0, 0}, GameArt::Panel(10.6f, 0.8f), OrderHint - 2);
    Engine::TextMesh& lineText =
        kit.LiteralText("Text", &line, {0, 0.02f, -0.01f}, "", OrderHint - 1, TextStyleOf(0.28f, Palette::Cream, true));
    Anchor(line, VantelMotion::SideAnchor::Down, 2.6f);
    const Vector3 noticeAt[4] = {
        {-7.95f, 0.8f, -0.5f}, {6.0f, -0.25f, -0.5f}, {1.25f, 3.05f, -0.5f}, {-1.25f, 3.05f, -0.5f}};
    auto& notice = passes.AddComponent<PassNotice>();
    notice.line = &line;
    notice.lineText = &lineText;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        notice.seats.emplace_back(seats[i]);
        notice.labels.emplace_back(&kit.LiteralText("PassNotice", &seats[i]->gameObject(), noticeAt[i], "",
                                                    OrderTableText + 1,
                                                    TextStyleOf(0.4f, Engine::Color{1.0f, 0.45f, 0.38f, 1}, true)));
    }
    passes.AddComponent<VantelBridge::UniversalAssigner>("", "", Events::OnBank);
}

// The turn timer (no state shows it; start-up hides it).
void MakeTimer(SceneKit& kit) {
    Engine::GameObject& timer = kit.Object("Timer", nullptr, {0, -2.55f, 0});
    Engine::TextMesh& mesh =
        kit.LiteralText("Value", &timer, {0, 0, 0}, "", OrderTableText, TextStyleOf(0.4f, Palette::Gold, true));
    timer.AddComponent<VantelViews::TimerController>().meshTimer = &mesh;
    timer.AddComponent<VantelBridge::UniversalAssigner>("", Events::OnTimerHide, "");
}

// Which seat sits where for the number of players.
void MakeSeatArrangement(SceneKit& kit, const std::vector<VantelViews::PlayerController*>& seats) {
    Engine::GameObject& arrangement = kit.Object("ScreenPlayers");
    auto& view = arrangement.AddComponent<VantelViews::ScreenPlayerController>();
    for (VantelViews::PlayerController* seat : seats) view.players.emplace_back(seat);
    arrangement.AddComponent<VantelBridge::ScreenPlayerAssigner>();
}

// The menu button in the upper right corner.
VantelMotion::ZoltSimpleButton& MakeMenuButton(SceneKit& kit) {
    Engine::GameObject& menu = kit.Object(Names::MenuButton, nullptr, {8.3f, 4.45f, -1});
    kit.Sprite(menu, GameArt::Collection, GameArt::MenuIcon, OrderTableText);
    auto& collider = menu.AddComponent<Engine::BoxCollider>();
    collider.size = {0.8f, 0.8f, 0.1f};
    auto& button = menu.AddComponent<VantelMotion::ZoltSimpleButton>();
    button.buttonUpSprite = GameArt::MenuIcon;
    button.buttonDownSprite = GameArt::MenuIconDown;
    button.buttonDisabledSprite = GameArt::MenuIconDown;
    Anchor(menu, VantelMotion::SideAnchor::Right, -0.6f);
    Anchor(menu, VantelMotion::SideAnchor::Top, -0.55f);
    return button;
}

}  // namespace

Table MakeTable(SceneKit& kit) {
    Table table;
    MakeFelt(kit);
    table.mats = MakeLayout(kit);
    table.cardTemplate = &MakeCardTemplate(kit);
    const Deck deck = MakeDeck(kit, *table.cardTemplate);
    table.tutorial = deck.hint;
    for (int i = 0; i < 4; ++i)
        table.seats.push_back(&MakeSeat(kit, i, SeatLayouts[std::size_t(i)], *table.cardTemplate));
    FinishPlayerSeat(*table.seats[0], table.mats, deck);
    MakeBank(kit, table.seats);
    MakePassNotice(kit, table.seats);
    MakeTimer(kit);
    MakeSeatArrangement(kit, table.seats);
    table.menuButton = &MakeMenuButton(kit);
    return table;
}

}  // namespace VantelGame::SceneParts
