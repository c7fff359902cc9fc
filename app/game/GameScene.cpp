#include "app/game/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/game/Autopilot.h"
#include "app/game/SaveNotice.h"
#include "app/game/ButtonPanel.h"
#include "app/game/FrameFit.h"
#include "app/game/HintGate.h"
#include "app/game/CameraFit.h"
#include "app/game/GameArt.h"
#include "app/game/PassNotice.h"
#include "app/game/RulesColumns.h"
#include "app/game/SceneKit.h"
#include "app/game/TemplateSwitch.h"
#include "bridge/CurtainAssigner.h"
#include "bridge/DeckAssigner.h"
#include "bridge/FieldAssigner.h"
#include "bridge/GameMainLogic.h"
#include "bridge/GameMenuAssigner.h"
#include "bridge/GameUnitAssigner.h"
#include "bridge/GameplayAssigner.h"
#include "bridge/LobbyAssigner.h"
#include "bridge/PlayerAssigner.h"
#include "bridge/ScreenPlayerAssigner.h"
#include "bridge/SelectGameAssigner.h"
#include "bridge/SettingsAssigner.h"
#include "bridge/UniversalAssigner.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "motion/GameInitialization.h"
#include "motion/KeyboardFocus.h"
#include "motion/SimpleTextMesh.h"
#include "motion/SmoothMovement.h"
#include "motion/TransformAnchor.h"
#include "services/ExternalMessage.h"
#include "services/GameTextManager.h"
#include "services/LoadingSceneScript.h"
#include "services/TutorialManager.h"
#include "services/score/ScoreClient.h"
#include "states/VantelStates.h"
#include "views/Avatars.h"
#include "views/BackgroundMusic.h"
#include "views/BankController.h"
#include "views/CardOrvia.h"
#include "views/CurtainController.h"
#include "views/DeckController.h"
#include "views/Digital.h"
#include "views/FieldController.h"
#include "views/GameMenuController.h"
#include "views/SmallMessage.h"
#include "views/GameplayController.h"
#include "views/LobbyController.h"
#include "views/MessageController.h"
#include "views/PlayerController.h"
#include "views/ScreenPlayerController.h"
#include "views/SelectGameController.h"
#include "views/SettingsController.h"
#include "views/TimerController.h"
#include "views/art/CardArt.h"
#include "views/art/CardArtLibrary.h"

#include "bridge/RecordsAssigner.h"
#include "bridge/TableCreditsAssigner.h"
#include "bridge/TopScoreAssigner.h"
#include "views/PlayerNameEditor.h"
#include "views/RecordsController.h"
#include "views/StatisticPlayer.h"
#include "views/TableCreditsController.h"
#include "views/TopScoreController.h"
#include "logic/EventNames.h"

namespace VantelGame {

std::string Names::Seat(int screenSeat) { return "Player" + std::to_string(screenSeat); }

namespace {

using Engine::Vector3;
using Style = SceneKit::TextStyle;

// Sorting orders (see the header).
constexpr int OrderFelt = 0;
constexpr int OrderMat = 1;
constexpr int OrderGlow = 5;
constexpr int OrderCards = 10;
constexpr int OrderTableText = 20;
constexpr int OrderCover = 50;
constexpr int OrderCurtainBack = 100;
constexpr int OrderScreens = 200;
constexpr int OrderOverlay = 240;
constexpr int OrderHint = 300;
constexpr int OrderCurtainFore = 1000;

// Depths: colliders of what is drawn on top lie nearer to the camera (smaller z).
constexpr float DepthFelt = 5;
constexpr float DepthMat = 3;
constexpr float DepthField = 1;
constexpr float DepthScreens = -5;
constexpr float DepthOverlay = -6;
constexpr float DepthHint = -7;

// Where panels wait while they are not shown: far above the screen.
constexpr float HiddenY = 40;

Style Size(float size, Engine::Color color = Palette::Cream, bool bold = false,
           Engine::TextAnchor anchor = Engine::TextAnchor::MiddleCenter,
           Engine::TextAlignment alignment = Engine::TextAlignment::Center) {
    Style s;
    s.size = size;
    s.color = color;
    s.bold = bold;
    s.anchor = anchor;
    s.alignment = alignment;
    return s;
}

Engine::GameObject& SoundObject(SceneKit& kit, const std::string& name, Engine::GameObject* parent,
                                const std::shared_ptr<Engine::AudioClip>& clip, float volume = 0.8f) {
    Engine::GameObject& object = kit.Object(name, parent);
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.clip = clip;
    source.volume = volume;
    return object;
}

// Keeps `object` at a screen edge: its world coordinate on that side is the
// edge's plus `offset` (negative to the left and down).
void Anchor(Engine::GameObject& object, SideAnchor side, float offset) {
    auto& anchor = object.AddComponent<TransformAnchor>();
    anchor.anchor = side;
    if (side == SideAnchor::Left || side == SideAnchor::Right) {
        anchor.correctionVector = {offset, 0, 0};
    } else {
        anchor.correctionVector = {0, offset, 0};
    }
}

// A panel's two places: a marker where it is shown and one far above.
struct Places {
    Engine::GameObject* hide;
    Engine::GameObject* show;
};
Places PanelPlaces(SceneKit& kit, const std::string& name, Vector3 shown) {
    Engine::GameObject& hide = kit.Marker(name + "Hidden", nullptr, {shown.x, HiddenY, shown.z});
    Engine::GameObject& show = kit.Marker(name + "Shown", nullptr, shown);
    return {&hide, &show};
}

// ---------------------------------------------------------------- the table

struct Table {
    CardOrvia* cardTemplate = nullptr;
    std::vector<PlayerController*> seats;  // screen order
    ZoltSimpleButton* menuButton = nullptr;
    Engine::GameObject* tutorial = nullptr;
    std::vector<ZoltSimpleButton*> mats;
};

CardOrvia& MakeCardTemplate(SceneKit& kit) {
    Engine::GameObject& object = kit.Object("CardTemplate", nullptr, {0, -30, 0});
    kit.Sprite(object, VantelArt::CollectionName("satin"), VantelArt::BackName("satin"), OrderCards);
    object.AddComponent<Engine::BoxCollider>();
    object.AddComponent<SmoothMovement>();
    object.AddComponent<ZoltSimpleButton>();
    auto& card = object.AddComponent<CardOrvia>();
    object.AddComponent<TemplateSwitch>();
    return card;
}

struct SeatLayout {
    Vector3 position;          // the seat's object
    Vector3 a, b;              // ends of the hand's line, local
    float cardDegrees;         // rotation of the cards in the hand
    Vector3 direction;         // per-axis factor of the slots
    Vector3 revealOffset;      // of a revealed hand, in card widths
    Engine::Vector2 glowSize;  // the highlight behind the hand
    Vector3 nameAt, creditsAt; // labels, local
    Engine::TextAnchor labelAnchor;
    SideAnchor side;           // the screen edge the seat keeps to
    float sideOffset;
};

PlayerController& MakeSeat(SceneKit& kit, int screenSeat, const SeatLayout& layout, CardOrvia& cardTemplate) {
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
                                      Size(own ? 0.32f : 0.3f, Palette::Cream, true, layout.labelAnchor));
    Engine::GameObject& creditsObject = kit.Object("Credits", &seat, layout.creditsAt);
    auto& creditsMesh = creditsObject.AddComponent<Engine::TextMesh>();
    creditsMesh.text = "0";
    creditsMesh.characterSize = own ? 0.4f : 0.36f;
    creditsMesh.color = Palette::Gold;
    creditsMesh.bold = true;
    creditsMesh.anchor = layout.labelAnchor;
    creditsMesh.sortingOrder = OrderTableText;
    auto& credits = creditsObject.AddComponent<Digital>();
    credits.sound = sounds.tick;
    Engine::GameObject& sound = SoundObject(kit, "SoundAddingCard", &seat, sounds.cardAdd, 0.6f);

    auto& view = seat.AddComponent<PlayerController>();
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
    seat.AddComponent<PlayerAssigner>();
    if (layout.side != SideAnchor::None) Anchor(seat, layout.side, layout.sideOffset);
    return view;
}

Table MakeTable(SceneKit& kit) {
    Table table;
    const VantelArt::TableSoundSet& sounds = VantelArt::TableSounds();

    kit.Picture("Felt", nullptr, {0, 0, DepthFelt}, GameArt::Felt, OrderFelt);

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
    auto makeMat = [&](const char* name, float z, Engine::Color tint) -> ZoltSimpleButton& {
        Engine::GameObject& mat = kit.Object(name, nullptr, {0, 0.45f, z});
        Engine::SpriteRenderer& sprite = kit.Sprite(mat, GameArt::Collection, GameArt::Mat(matW, matH), OrderMat);
        sprite.color = tint;
        auto& collider = mat.AddComponent<Engine::BoxCollider>();
        collider.size = {matW, matH, 0.05f};
        return mat.AddComponent<ZoltSimpleButton>();
    };
    ZoltSimpleButton& seven = makeMat(Names::TableSeven, DepthMat, {1, 1, 1, 1});
    ZoltSimpleButton& nine = makeMat(Names::TableNine, DepthMat + 0.05f, {0.8f, 0.95f, 1.0f, 1});

    table.mats = {&seven, &nine};
    auto& fieldView = field.AddComponent<FieldController>();
    fieldView.positionRU = &ru;
    fieldView.positionLD = &ld;
    fieldView.soundFalling = &falling;
    fieldView.background7 = &seven;
    fieldView.background9 = &nine;
    fieldView.speedCard = 0.6f;
    field.AddComponent<FieldAssigner>();

    CardOrvia& cardTemplate = MakeCardTemplate(kit);
    table.cardTemplate = &cardTemplate;

    // The deck is stacked in the middle of the table; new cards fly in from above.
    Engine::GameObject& deck = kit.Object(Names::Deck, nullptr, {0, 0, 0});
    Engine::GameObject& deckStart = kit.Marker("DeckStart", nullptr, {0, 7, 0});
    Engine::GameObject& deckSound = SoundObject(kit, "SoundDeck", &deck, sounds.deck, 0.7f);

    // The first-deal hint, asked for by the deck at each deal until the player has seen it.
    Engine::GameObject& hint = kit.Object(Names::TutorialHint, nullptr, {0, -2.4f, DepthHint});
    kit.Picture("Panel", &hint, {0, 0, 0}, GameArt::Panel(10.6f, 0.8f), OrderHint);
    Engine::TextMesh& hintText = kit.Label("Text", &hint, {0, 0.02f, -0.01f}, "labelTutorialHintClick", OrderHint + 1,
                                           Size(0.28f, Palette::Gold, true));
    hint.AddComponent<TutorialManager>();
    Anchor(hint, SideAnchor::Down, 2.6f);
    hint.SetActive(false);
    table.tutorial = &hint;

    auto& deckView = deck.AddComponent<DeckController>();
    deckView.soundGenerateDeck = &deckSound;
    deckView.cardPrototype = &cardTemplate;
    deckView.parentCardCollection = &deck;
    deckView.positionStartDeck = &deckStart;
    deckView.tutorialObject = &hint;
    deck.AddComponent<DeckAssigner>();

    // The seats: the player along the bottom, one robot on each other side.
    const SeatLayout layouts[4] = {
        // 0: the player, cards face up along the bottom edge.
        // The name stands over the hand's left end, where the longest name fits on
        // every screen shape; the credits keep to the left edge beside the hand.
        {{0, -4.05f, 0}, {-6.5f, 0, 0}, {6.5f, 0, 0}, 0, {1, 0, 0}, {0, 0.25f, 0}, {14.6f, 2.2f},
         {-7.0f, 0.98f, 0}, {-7.95f, 0, 0}, Engine::TextAnchor::MiddleCenter, SideAnchor::Down, 0.95f},
        // 1: across the table, along the top edge.
        {{0, 4.1f, 0}, {-3, 0, 0}, {3, 0, 0}, 180, {1, 0, 0}, {0, -0.2f, 0}, {7.9f, 2.0f},
         {3.95f, 0.22f, 0}, {3.95f, -0.25f, 0}, Engine::TextAnchor::MiddleLeft, SideAnchor::Top, -0.9f},
        // 2: the left edge.
        {{-7.75f, 0.05f, 0}, {0, -2.2f, 0}, {0, 2.2f, 0}, -90, {0, 1, 0}, {0.9f, 0, 0}, {2.1f, 6.2f},
         {0, 3.5f, 0}, {0, 3.05f, 0}, Engine::TextAnchor::MiddleCenter, SideAnchor::Left, 1.13f},
        // 3: the right edge.
        {{7.75f, 0.05f, 0}, {0, -2.2f, 0}, {0, 2.2f, 0}, 90, {0, 1, 0}, {-0.9f, 0, 0}, {2.1f, 6.2f},
         {0, 3.5f, 0}, {0, 3.05f, 0}, Engine::TextAnchor::MiddleCenter, SideAnchor::Right, -1.13f},
    };
    for (int i = 0; i < 4; ++i) table.seats.push_back(&MakeSeat(kit, i, layouts[i], cardTemplate));
    // A card dragged from the hand and let go over the table is played there.
    for (ZoltSimpleButton* mat : table.mats)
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
        Anchor(*credits, SideAnchor::Left, 0.93f);

    // The bank, in the upper left corner between the left seat and the top seat.
    Engine::GameObject& bank = kit.Object(Names::Bank, nullptr, {-5.3f, 4.15f, 0});
    kit.Picture("Chip", &bank, {-0.75f, 0, 0}, GameArt::Chip, OrderTableText);
    kit.Label("Title", &bank, {-0.25f, 0.25f, 0}, "labelBank", OrderTableText,
              Size(0.26f, Palette::Muted, true, Engine::TextAnchor::MiddleLeft));
    Engine::GameObject& bankValue = kit.Object("Value", &bank, {-0.25f, -0.2f, 0});
    auto& bankMesh = bankValue.AddComponent<Engine::TextMesh>();
    bankMesh.text = "0";
    bankMesh.characterSize = 0.42f;
    bankMesh.color = Palette::Gold;
    bankMesh.bold = true;
    bankMesh.anchor = Engine::TextAnchor::MiddleLeft;
    bankMesh.sortingOrder = OrderTableText;
    auto& bankDigits = bankValue.AddComponent<Digital>();
    bankDigits.sound = sounds.tick;
    auto& bankView = bank.AddComponent<BankController>();
    bankView.meshBank = &bankDigits;
    for (PlayerController* seat : table.seats) bankView.players.emplace_back(seat);
    bankView.timeoutChanges = 0.8f;
    bank.AddComponent<UniversalAssigner>("", "", Events::OnBank);
    Anchor(bank, SideAnchor::Left, 3.59f);
    Anchor(bank, SideAnchor::Top, -0.85f);

    // A seat's pass: "-50" rising by its counter, and a line over the player's hand that
    // says who passed and what it cost.
    Engine::GameObject& passes = kit.Object("PassNotice");
    Engine::GameObject& passLine = kit.Object("PassMessage", &passes, {0, -2.4f, DepthHint + 0.5f});
    kit.Picture("Panel", &passLine, {0, 0, 0}, GameArt::Panel(10.6f, 0.8f), OrderHint - 2);
    Engine::TextMesh& passText = kit.Text("Text", &passLine, {0, 0.02f, -0.01f}, "", OrderHint - 1,
                                          Size(0.28f, Palette::Cream, true));
    Anchor(passLine, SideAnchor::Down, 2.6f);
    const Vector3 noticeAt[4] = {{-7.95f, 0.8f, -0.5f}, {6.0f, -0.25f, -0.5f}, {1.25f, 3.05f, -0.5f}, {-1.25f, 3.05f, -0.5f}};
    auto& notice = passes.AddComponent<PassNotice>();
    notice.line = &passLine;
    notice.lineText = &passText;
    for (int i = 0; i < 4; ++i) {
        notice.seats.emplace_back(table.seats[std::size_t(i)]);
        notice.labels.emplace_back(&kit.Text("PassNotice", &table.seats[std::size_t(i)]->gameObject(), noticeAt[i], "",
                                             OrderTableText + 1,
                                             Size(0.4f, Engine::Color{1.0f, 0.45f, 0.38f, 1}, true)));
    }
    passes.AddComponent<UniversalAssigner>("", "", Events::OnBank);

    // The turn timer (no state shows it; start-up hides it).
    Engine::GameObject& timer = kit.Object("Timer", nullptr, {0, -2.55f, 0});
    Engine::TextMesh& timerMesh = kit.Text("Value", &timer, {0, 0, 0}, "", OrderTableText, Size(0.4f, Palette::Gold, true));
    auto& timerView = timer.AddComponent<TimerController>();
    timerView.meshTimer = &timerMesh;
    timer.AddComponent<UniversalAssigner>("", Events::OnTimerHide, "");

    // The seat arrangement for the number of players.
    Engine::GameObject& arrangement = kit.Object("ScreenPlayers");
    auto& screenPlayers = arrangement.AddComponent<ScreenPlayerController>();
    for (PlayerController* seat : table.seats) screenPlayers.players.emplace_back(seat);
    arrangement.AddComponent<ScreenPlayerAssigner>();

    // The menu button in the upper right corner.
    Engine::GameObject& menu = kit.Object(Names::MenuButton, nullptr, {8.3f, 4.45f, -1});
    kit.Sprite(menu, GameArt::Collection, GameArt::MenuIcon, OrderTableText);
    auto& menuCollider = menu.AddComponent<Engine::BoxCollider>();
    menuCollider.size = {0.8f, 0.8f, 0.1f};
    auto& menuButton = menu.AddComponent<ZoltSimpleButton>();
    menuButton.buttonUpSprite = GameArt::MenuIcon;
    menuButton.buttonDownSprite = GameArt::MenuIconDown;
    menuButton.buttonDisabledSprite = GameArt::MenuIconDown;
    Anchor(menu, SideAnchor::Right, -0.6f);
    Anchor(menu, SideAnchor::Top, -0.55f);
    table.menuButton = &menuButton;
    return table;
}

// ------------------------------------------------------------- the overlays

void MakeCurtain(SceneKit& kit) {
    Engine::GameObject& curtain = kit.Object(Names::Curtain, nullptr, {0, 0, -3});
    // The layers are 26 x 15 units from their lower left corner, placed by the
    // curtain at (-13, -7.5): the whole visible area of every landscape screen.
    Engine::SpriteRenderer& back = kit.Picture("Background", &curtain, {0, 0, 0}, GameArt::CurtainBack, OrderCurtainBack);
    Engine::SpriteRenderer& fore =
        kit.Picture("Foreground", &curtain, {0, 0, -5}, GameArt::CurtainFore, OrderCurtainFore);
    // The game opens from black; the lobby lifts both layers.
    back.color = {1, 1, 1, 1};
    fore.color = {1, 1, 1, 1};
    auto& view = curtain.AddComponent<CurtainController>();
    view.background = &back;
    view.foreground = &fore;
    view.layerPosition = {-13, -7.5f};
    curtain.AddComponent<CurtainAssigner>();
}

void MakeMessageBox(SceneKit& kit) {
    const Places places = PanelPlaces(kit, Names::MessageBox, {0, 0.45f, DepthOverlay});
    Engine::GameObject& box = kit.Object(Names::MessageBox, nullptr, places.hide->transform().localPosition);
    kit.Picture("Panel", &box, {0, 0, 0}, GameArt::Panel(11.6f, 3.6f), OrderOverlay);
    Engine::TextMesh& caption = kit.Label("Caption", &box, {0, 1.25f, -0.01f}, "labelMessageCaption", OrderOverlay + 1,
                                          Size(0.3f, Palette::Muted, true));
    Engine::TextMesh& text = kit.Text("Text", &box, {0, 0.35f, -0.01f}, "", OrderOverlay + 1,
                                      Size(0.38f, Palette::Gold, true));
    ZoltSimpleButton& close = kit.Button(Names::MessageClose, &box, {0, -0.95f, -0.02f}, "labelOk", 2.8f, 0.85f,
                                         GameArt::ButtonStyle::Primary, OrderOverlay + 2, 0.36f);
    auto& view = box.AddComponent<MessageController>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.meshText = &text;
    view.meshCaption = &caption;
    view.buttonClose = &close;
    view.timeoutShow = 0.45f;
    view.timeoutHide = 0.35f;
    box.AddComponent<UniversalAssigner>(Events::OnMessageShow, Events::OnMessageHide, "");
}

// The hint button in the lower right corner, shown on the player's turn; it
// reaches the turn as ["button", "hint"] (the H key does the same).
void MakeHintButton(SceneKit& kit) {
    const Places places = PanelPlaces(kit, "HintButton", {7.95f, -4.1f, -1});
    Anchor(*places.show, SideAnchor::Right, -0.95f);
    Anchor(*places.show, SideAnchor::Down, 0.9f);
    Engine::GameObject& panel = kit.Object("HintButton", nullptr, places.hide->transform().localPosition);
    ZoltSimpleButton& hint = kit.Button("hint", &panel, {0, 0, -0.02f}, "labelHint", 1.6f, 0.7f,
                                        GameArt::ButtonStyle::Secondary, OrderTableText, 0.3f);
    auto& view = panel.AddComponent<ButtonPanel>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttons = {&hint};
    panel.AddComponent<UniversalAssigner>(Events::OnHintShow, Events::OnHintHide, "");
}

// The notice that progress cannot be saved: a small box at the top, over the
// curtain and every screen.
void MakeSaveNotice(SceneKit& kit) {
    const Places places = PanelPlaces(kit, Names::SaveNotice, {0, 4.2f, DepthHint - 1});
    Engine::GameObject& box = kit.Object(Names::SaveNotice, nullptr, places.hide->transform().localPosition);
    kit.Picture("Panel", &box, {0, 0, 0}, GameArt::Panel(12.4f, 1.1f), OrderCurtainFore + 10);
    Engine::TextMesh& text = kit.Text("Text", &box, {-0.9f, 0, -0.01f}, "", OrderCurtainFore + 11,
                                      Size(0.25f, Palette::Gold, true));
    ZoltSimpleButton& close = kit.Button(Names::SaveNoticeClose, &box, {5.1f, 0, -0.02f}, "labelOk", 1.6f, 0.7f,
                                         GameArt::ButtonStyle::Primary, OrderCurtainFore + 12, 0.3f);
    auto& view = box.AddComponent<SmallMessage>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.meshMessage = &text;
    view.simpleButton = &close;
    box.AddComponent<SaveNotice>().message = &view;
}

void MakeGameMenu(SceneKit& kit, ZoltSimpleButton& tableMenuButton) {
    const Places places = PanelPlaces(kit, Names::GameMenu, {0, 0.2f, DepthOverlay});
    Engine::GameObject& menu = kit.Object(Names::GameMenu, nullptr, places.hide->transform().localPosition);
    kit.Picture("Panel", &menu, {0, 0, 0}, GameArt::Panel(6.6f, 8.2f), OrderOverlay);
    kit.Label("Title", &menu, {0, 3.45f, -0.01f}, "labelMenuTitle", OrderOverlay + 1, Size(0.5f, Palette::Gold, true));
    const float w = 5.0f, h = 0.9f;
    ZoltSimpleButton& resume = kit.Button("close", &menu, {0, 2.45f, -0.02f}, "labelContinue", w, h,
                                          GameArt::ButtonStyle::Primary, OrderOverlay + 2);
    ZoltSimpleButton& restart = kit.Button("restart", &menu, {0, 1.35f, -0.02f}, "labelRestart", w, h,
                                           GameArt::ButtonStyle::Secondary, OrderOverlay + 2);
    kit.Label("RestartHint", &menu, {0, 0.67f, -0.01f}, "labelRestartHint", OrderOverlay + 1, Size(0.22f, Palette::Muted));
    Engine::TextMesh* musicText = nullptr;
    ZoltSimpleButton& music = kit.Button("music", &menu, {0, -0.3f, -0.02f}, "", w, h, GameArt::ButtonStyle::Secondary,
                                         OrderOverlay + 2, 0.34f, &musicText);
    // The card input mode, switched at the table as in the settings.
    Engine::TextMesh* movesText = nullptr;
    ZoltSimpleButton& moves = kit.Button("moves", &menu, {0, -1.35f, -0.02f}, "", w, h, GameArt::ButtonStyle::Secondary,
                                         OrderOverlay + 2, 0.34f, &movesText);
    ZoltSimpleButton& leave = kit.Button("exit", &menu, {0, -2.75f, -0.02f}, "labelLeaveTable", w, h,
                                         GameArt::ButtonStyle::Secondary, OrderOverlay + 2);
    // Leaving asks first; the question stands over the leave button.
    Engine::TextMesh& leaveWarning =
        kit.Text("LeaveWarning", &menu, {0, -2.02f, -0.01f}, "", OrderOverlay + 1, Size(0.2f, Palette::Gold, true));
    auto& view = menu.AddComponent<GameMenuController>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.meshMusicState = musicText;
    view.meshMovesState = movesText;
    view.meshLeaveWarning = &leaveWarning;
    view.buttons = {&resume, &restart, &music, &moves, &leave, &tableMenuButton};
    view.timeoutShow = 0.4f;
    view.timeoutHide = 0.35f;
    menu.AddComponent<GameMenuAssigner>();
}

// ---------------------------------------------------------- the menu screens

void MakeLobby(SceneKit& kit) {
    // The backdrop that covers the table while no game runs.
    Engine::GameObject& cover = kit.Object("GameplayCover", nullptr, {0, 0, -1});
    Engine::SpriteRenderer& coverSprite = kit.Sprite(cover, GameArt::Collection, GameArt::CoverPlain, OrderCover);
    // Its frame keeps to the edges of the visible area on every screen shape.
    kit.Picture("Frame", &cover, {0, 0, -0.01f}, GameArt::CoverFrame, OrderCover + 1)
        .gameObject()
        .AddComponent<FrameFit>()
        .backdrop = &coverSprite;
    auto& gameplay = cover.AddComponent<GameplayController>();
    gameplay.foreground = &coverSprite;
    cover.AddComponent<GameplayAssigner>();

    const Places places = PanelPlaces(kit, Names::Lobby, {0, 0, DepthScreens});
    Engine::GameObject& lobby = kit.Object(Names::Lobby, nullptr, places.hide->transform().localPosition);
    // Two title sets; the lobby keeps the one for the system language. Each is the
    // name, the emblem and a fan of the four cards that open its variant.
    auto addTitle = [&](const char* name, Engine::Color colour, int openingMeaning) -> Engine::GameObject& {
        Engine::GameObject& title = kit.Object(name, &lobby, {-3.9f, 0.9f, 0});
        kit.Text("Name", &title, {0, 1.0f, 0}, "Vantel", OrderScreens + 1, Size(1.5f, colour, true));
        kit.Picture("Emblem", &title, {0, -0.45f, 0}, GameArt::Emblem, OrderScreens + 1);
        for (int suit = 0; suit < 4; ++suit) {
            const float k = float(suit) - 1.5f;
            Engine::GameObject& card = kit.Object("Fan" + std::to_string(suit), &title,
                                                  {k * 0.75f, -2.35f - 0.08f * k * k, -0.01f * float(suit)});
            kit.Sprite(card, VantelArt::CollectionName("satin"), VantelArt::FaceName("satin", suit, openingMeaning),
                       OrderScreens + 2);
            card.transform().SetLocalZDegrees(-12.0f * k);
            card.transform().localScale = {1.15f, 1.15f, 1};
        }
        return title;
    };
    Engine::GameObject& titleMain = addTitle("TitleMain", Palette::Gold, 5);
    Engine::GameObject& titleNines = addTitle("TitleNines", Palette::Cream, 7);
    
    // The avatar (the lobby state hides it when the lobby opens).
    Engine::GameObject& avatar = kit.Object("Avatar", &lobby, {-7.3f, 3.7f, 0});
    Engine::SpriteRenderer& avatarSprite = kit.Sprite(avatar, GameArt::Collection, GameArt::AvatarDefault, OrderScreens + 1);
    auto& avatarView = avatar.AddComponent<Avatars>();
    avatarView.image = &avatarSprite;
    avatar.AddComponent<UniversalAssigner>("", Events::OnAvatarHide, "");

    kit.Picture("Panel", &lobby, {4.1f, 0, 0.01f}, GameArt::Panel(5.8f, 7.4f), OrderScreens);
    struct Entry {
        const char* name;
        const char* label;
        GameArt::ButtonStyle style;
    };
    const Entry entries[] = {{"new_game", "labelNewGame", GameArt::ButtonStyle::Primary},
                             {"records", "labelRecords", GameArt::ButtonStyle::Secondary},
                             {"rules", "labelRules", GameArt::ButtonStyle::Secondary},
                             {"settings", "labelSettings", GameArt::ButtonStyle::Secondary},
                             {"exit", "labelExit", GameArt::ButtonStyle::Secondary}};
    std::vector<Engine::Ref<ZoltSimpleButton>> buttons;
    float y = 2.6f;
    for (const Entry& e : entries) {
        buttons.emplace_back(&kit.Button(e.name, &lobby, {4.1f, y, -0.02f}, e.label, 4.6f, e.style == GameArt::ButtonStyle::Primary ? 1.05f : 0.9f,
                                         e.style, OrderScreens + 2, e.style == GameArt::ButtonStyle::Primary ? 0.42f : 0.36f));
        y -= e.style == GameArt::ButtonStyle::Primary ? 1.4f : 1.2f;
    }
    auto& view = lobby.AddComponent<LobbyController>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttons = buttons;
    view.spritesVantel = {&titleMain};
    view.spritesNines = {&titleNines};
    lobby.AddComponent<LobbyAssigner>();
}

void MakeSelectGame(SceneKit& kit) {
    const Places places = PanelPlaces(kit, Names::SelectGame, {0, 0, DepthScreens});
    Engine::GameObject& screen = kit.Object(Names::SelectGame, nullptr, places.hide->transform().localPosition);
    kit.Label("Title", &screen, {0, 3.9f, 0}, "labelSelectTitle", OrderScreens + 1, Size(0.6f, Palette::Gold, true));
    kit.Label("Stake", &screen, {0, 3.2f, 0}, "labelStake", OrderScreens + 1, Size(0.3f, Palette::Muted));
    std::vector<Engine::Ref<ZoltSimpleButton>> buttons;
    struct Tile {
        const char* name;
        const char* label;
        const char* info;
        float x;
        int meaning;  // the opening card shown on the tile
    };
    for (const Tile& t : {Tile{"seven", "labelSeven", "labelSevenInfo", -3.0f, 5}, Tile{"nine", "labelNine", "labelNineInfo", 3.0f, 7}}) {
        ZoltSimpleButton& tile = kit.Button(t.name, &screen, {t.x, 0.2f, -0.02f}, "", 5.0f, 4.6f, GameArt::ButtonStyle::Tile,
                                            OrderScreens + 2);
        Engine::GameObject& object = tile.gameObject();
        // The opening card of the variant, and a second one fanned behind it.
        Engine::GameObject& back = kit.Object("Back", &object, {-0.45f, 0.85f, -0.01f});
        back.transform().localScale = {1.3f, 1.3f, 1};
        kit.Sprite(back, VantelArt::CollectionName("satin"), VantelArt::BackName("satin"), OrderScreens + 3);
        back.transform().SetLocalZDegrees(12);
        Engine::GameObject& face = kit.Object("Card", &object, {0.3f, 0.9f, -0.02f});
        face.transform().localScale = {1.3f, 1.3f, 1};
        kit.Sprite(face, VantelArt::CollectionName("satin"), VantelArt::FaceName("satin", 0, t.meaning), OrderScreens + 4);
        kit.Label("Name", &object, {0, -0.95f, -0.02f}, t.label, OrderScreens + 4, Size(0.6f, Palette::Gold, true));
        kit.Label("Info", &object, {0, -1.65f, -0.02f}, t.info, OrderScreens + 4, Size(0.3f, Palette::Cream));
        buttons.emplace_back(&tile);
    }
    buttons.emplace_back(&kit.Button("help", &screen, {-2.6f, -3.5f, -0.02f}, "labelHelp", 4.0f, 0.9f,
                                     GameArt::ButtonStyle::Secondary, OrderScreens + 2));
    buttons.emplace_back(&kit.Button("close", &screen, {2.6f, -3.5f, -0.02f}, "labelBack", 4.0f, 0.9f,
                                     GameArt::ButtonStyle::Secondary, OrderScreens + 2));
    auto& view = screen.AddComponent<SelectGameController>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttons = buttons;
    screen.AddComponent<SelectGameAssigner>();
}

void MakeSettings(SceneKit& kit) {
    const Places places = PanelPlaces(kit, Names::Settings, {0, 0, DepthScreens});
    Engine::GameObject& panel = kit.Object(Names::Settings, nullptr, places.hide->transform().localPosition);
    kit.Picture("Panel", &panel, {0, 0, 0.01f}, GameArt::Panel(8.4f, 9.2f), OrderScreens);
    kit.Label("Title", &panel, {0, 3.8f, 0}, "labelSettingsTitle", OrderScreens + 1, Size(0.6f, Palette::Gold, true));
    kit.Label("MusicCaption", &panel, {0, 2.85f, 0}, "labelMusic", OrderScreens + 1, Size(0.28f, Palette::Muted, true));
    Engine::TextMesh* musicText = nullptr;
    ZoltSimpleButton& music = kit.Button("music", &panel, {0, 2.2f, -0.02f}, "", 5.6f, 0.95f, GameArt::ButtonStyle::Secondary,
                                         OrderScreens + 2, 0.38f, &musicText);
    kit.Label("MovesCaption", &panel, {0, 1.25f, 0}, "labelCardMode", OrderScreens + 1, Size(0.28f, Palette::Muted, true));
    Engine::TextMesh* movesText = nullptr;
    ZoltSimpleButton& moves = kit.Button("moves", &panel, {0, 0.6f, -0.02f}, "", 5.6f, 0.95f, GameArt::ButtonStyle::Secondary,
                                         OrderScreens + 2, 0.38f, &movesText);
    kit.Label("MovesHint", &panel, {0, -0.1f, 0}, "labelCardModeHint", OrderScreens + 1, Size(0.24f, Palette::Muted));
    kit.Label("LevelCaption", &panel, {0, -0.9f, 0}, "labelRobotLevel", OrderScreens + 1, Size(0.28f, Palette::Muted, true));
    Engine::TextMesh* levelText = nullptr;
    ZoltSimpleButton& level = kit.Button("level", &panel, {0, -1.55f, -0.02f}, "", 5.6f, 0.95f, GameArt::ButtonStyle::Secondary,
                                         OrderScreens + 2, 0.38f, &levelText);
    kit.Label("LevelHint", &panel, {0, -2.25f, 0}, "labelRobotLevelHint", OrderScreens + 1, Size(0.24f, Palette::Muted));
    ZoltSimpleButton& close = kit.Button("close", &panel, {0, -3.5f, -0.02f}, "labelBack", 3.6f, 0.9f,
                                         GameArt::ButtonStyle::Primary, OrderScreens + 2);
    auto& view = panel.AddComponent<SettingsController>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.meshMusicState = musicText;
    view.meshMovesState = movesText;
    view.meshLevelState = levelText;
    view.buttons = {&music, &moves, &level, &close};
    view.timeoutShow = 0.4f;
    view.timeoutHide = 0.3f;
    panel.AddComponent<SettingsAssigner>();
}

void MakeRules(SceneKit& kit) {
    const Places places = PanelPlaces(kit, Names::Rules, {0, 0, DepthScreens});
    Engine::GameObject& panel = kit.Object(Names::Rules, nullptr, places.hide->transform().localPosition);
    kit.Picture("Panel", &panel, {0, 0, 0.01f}, GameArt::Panel(16.8f, 9.6f), OrderScreens);
    kit.Label("Title", &panel, {-7.9f, 4.25f, 0}, "labelRulesTitle", OrderScreens + 1,
              Size(0.42f, Palette::Gold, true, Engine::TextAnchor::MiddleLeft));
    ZoltSimpleButton& close = kit.Button("close", &panel, {6.7f, 4.2f, -0.02f}, "labelClose", 2.6f, 0.75f,
                                         GameArt::ButtonStyle::Primary, OrderScreens + 2, 0.32f);
    auto& view = panel.AddComponent<ButtonPanel>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttons = {&close};
    panel.AddComponent<UniversalAssigner>(Events::OnRulesShow, Events::OnRulesHide, "");

    // The rules in two columns; SimpleTextMesh keeps the text's own line breaks
    // (no wrapping of its own), RulesColumns wraps by the font's widths.
    const float textSize = 0.245f;
    Engine::GameObject& textObject = kit.Object("Text", &panel, {-7.9f, 3.6f, 0});
    auto& mesh = textObject.AddComponent<Engine::TextMesh>();
    mesh.characterSize = textSize;
    mesh.color = Palette::Cream;
    mesh.anchor = Engine::TextAnchor::UpperLeft;
    mesh.alignment = Engine::TextAlignment::Left;
    mesh.sortingOrder = OrderScreens + 1;
    mesh.enabled = false;
    auto& text = textObject.AddComponent<SimpleTextMesh>();
    text.countCharInLine = 100000;
    textObject.AddComponent<UniversalAssigner>(Events::OnRulesShow, Events::OnRulesHide, "");
    Engine::TextMesh& second = kit.Text("Text2", &panel, {0.3f, 3.6f, 0}, "", OrderScreens + 1,
                                        Size(textSize, Palette::Cream, false, Engine::TextAnchor::UpperLeft,
                                             Engine::TextAlignment::Left));
    second.enabled = false;
    auto& columns = textObject.AddComponent<RulesColumns>();
    columns.first = &mesh;
    columns.second = &second;
    columns.columnWidth = 7.6f;
}

void MakeRecords(SceneKit& kit) {
    const Places places = PanelPlaces(kit, Names::Records, {0, 0, DepthScreens});
    Engine::GameObject& screen = kit.Object(Names::Records, nullptr, places.hide->transform().localPosition);
    kit.Label("Title", &screen, {-5.2f, 3.9f, 0}, "labelRecordsTitle", OrderScreens + 1, Size(0.6f, Palette::Gold, true));
    std::vector<Engine::Ref<ZoltSimpleButton>> buttons;
    buttons.emplace_back(&kit.Button("local", &screen, {-5.2f, 2.2f, -0.02f}, "labelLocal", 4.4f, 0.95f,
                                     GameArt::ButtonStyle::Secondary, OrderScreens + 2));
    buttons.emplace_back(&kit.Button("global", &screen, {-5.2f, 0.95f, -0.02f}, "labelGlobal", 4.4f, 0.95f,
                                     GameArt::ButtonStyle::Secondary, OrderScreens + 2));
    buttons.emplace_back(&kit.Button("name", &screen, {-5.2f, -0.3f, -0.02f}, "labelChangeName", 4.4f, 0.95f,
                                     GameArt::ButtonStyle::Secondary, OrderScreens + 2));
    buttons.emplace_back(&kit.Button("close", &screen, {-5.2f, -3.6f, -0.02f}, "labelBack", 4.4f, 0.95f,
                                     GameArt::ButtonStyle::Primary, OrderScreens + 2));

    // The player's own numbers, on the right.
    const Vector3 panelAt{2.6f, 0.1f, -0.05f};
    Engine::GameObject& statsHide = kit.Marker("StatisticsHidden", &screen, {panelAt.x, HiddenY, panelAt.z});
    Engine::GameObject& statsShow = kit.Marker("StatisticsShown", &screen, panelAt);
    Engine::GameObject& stats = kit.Object("Statistics", &screen, statsHide.transform().localPosition);
    kit.Picture("Panel", &stats, {0, 0, 0.01f}, GameArt::Panel(9.0f, 7.6f), OrderScreens + 2);
    kit.Label("Caption", &stats, {0, 3.05f, 0}, "labelLocal", OrderScreens + 3, Size(0.42f, Palette::Gold, true));
    // The credits, then games, wins, losses and the win rate per variant and in total.
    kit.Label("Label_credits", &stats, {-3.8f, 2.2f, 0}, "labelCredits", OrderScreens + 3,
              Size(0.36f, Palette::Cream, false, Engine::TextAnchor::MiddleLeft));
    Engine::TextMesh& creditsValue = kit.Text("Value_credits", &stats, {3.8f, 2.2f, 0}, "0", OrderScreens + 3,
                                              Size(0.42f, Palette::Gold, true, Engine::TextAnchor::MiddleRight,
                                                   Engine::TextAlignment::Right));
    struct Column {
        const char* label;
        const char* suffix;  // of the value names: "" for the total
        int code;
        float x;
    };
    const Column columns[] = {{"labelSeven", "_7", 7, 0.7f}, {"labelNine", "_9", 9, 2.25f}, {"labelTotalColumn", "", 0, 3.8f}};
    const char* rowLabels[] = {"labelTotalGames", "labelTotalWin", "labelTotalLose", "labelCoefficient"};
    const char* rowNames[] = {"games", "wins", "losses", "ratio"};
    auto& statistics = stats.AddComponent<StatisticPlayer>();
    for (const Column& column : columns) {
        kit.Label(std::string("Column") + column.suffix, &stats, {column.x, 1.2f, 0}, column.label, OrderScreens + 3,
                  Size(0.28f, Palette::Muted, true, Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right));
        Engine::TextMesh* values[4] = {};
        float y = 0.45f;
        for (int i = 0; i < 4; ++i) {
            if (column.code == 0)
                kit.Label(std::string("Label_") + rowNames[i], &stats, {-3.8f, y, 0}, rowLabels[i], OrderScreens + 3,
                          Size(0.34f, Palette::Cream, false, Engine::TextAnchor::MiddleLeft));
            values[i] = &kit.Text(std::string("Value_") + rowNames[i] + column.suffix, &stats, {column.x, y, 0}, "0",
                                  OrderScreens + 3,
                                  Size(0.38f, column.code == 0 ? Palette::Gold : Palette::Cream, true,
                                       Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right));
            y -= 0.75f;
        }
        if (column.code == 0) {
            statistics.totalGames = values[0];
            statistics.totalWin = values[1];
            statistics.totalLose = values[2];
            statistics.coeficient = values[3];
        } else {
            statistics.variants.push_back({column.code, values[0], values[1], values[2], values[3]});
        }
    }
    ZoltSimpleButton& statsClose = kit.Button("statistics_close", &stats, {0, -3.0f, -0.02f}, "labelClose", 3.2f, 0.85f,
                                              GameArt::ButtonStyle::Secondary, OrderScreens + 4, 0.32f);
    statistics.positionHide = &statsHide;
    statistics.positionShow = &statsShow;
    statistics.buttonClose = &statsClose;
    statistics.credits = &creditsValue;

    // The name editor, in the same place (shown while the player has no name).
    Engine::GameObject& editHide = kit.Marker("NameEditorHidden", &screen, {panelAt.x, HiddenY + 20, panelAt.z});
    Engine::GameObject& editShow = kit.Marker("NameEditorShown", &screen, panelAt);
    Engine::GameObject& edit = kit.Object("NameEditor", &screen, editHide.transform().localPosition);
    kit.Picture("Panel", &edit, {0, 0, 0.01f}, GameArt::Panel(9.0f, 7.6f), OrderScreens + 2);
    kit.Label("Caption", &edit, {0, 2.6f, 0}, "labelEnterName", OrderScreens + 3, Size(0.46f, Palette::Gold, true));
    kit.Label("Hint", &edit, {0, 1.7f, 0}, "labelNameHint", OrderScreens + 3, Size(0.27f, Palette::Muted));
    Engine::TextMesh* field = nullptr;
    ZoltSimpleButton& fieldButton = kit.Button("name_field", &edit, {0, 0.2f, -0.02f}, "", 6.4f, 1.1f,
                                               GameArt::ButtonStyle::Tile, OrderScreens + 4, 0.48f, &field);
    field->color = Palette::Gold;
    auto& editor = edit.AddComponent<PlayerNameEditor>();
    editor.positionHide = &editHide;
    editor.positionShow = &editShow;
    editor.meshEdit = field;
    editor.buttonNameEdit = &fieldButton;
    editor.FilterEnable = true;

    auto& view = screen.AddComponent<RecordsController>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttons = buttons;
    view.statisticPlayer = &statistics;
    view.nameEditor = &editor;
    screen.AddComponent<RecordsAssigner>();
}

void MakeTopScore(SceneKit& kit) {
    const Places places = PanelPlaces(kit, Names::TopScore, {0, 0, DepthScreens - 0.5f});
    Engine::GameObject& screen = kit.Object(Names::TopScore, nullptr, places.hide->transform().localPosition);
    // A backdrop of its own: the records screen it opens from stays hidden under it on any screen shape.
    kit.Picture("Backdrop", &screen, {0, 0, 0.02f}, GameArt::CoverPlain, OrderScreens + 9).color = {0.8f, 0.8f, 0.8f, 1};
    kit.Picture("Panel", &screen, {0, 0, 0.01f}, GameArt::Panel(16.8f, 9.6f), OrderScreens + 10);
    kit.Label("Title", &screen, {0, 4.1f, 0}, "labelTopScoreTitle", OrderScreens + 11, Size(0.52f, Palette::Gold, true));
    kit.Label("PlayerColumn", &screen, {-4.6f, 3.35f, 0}, "labelPlayer", OrderScreens + 11,
              Size(0.28f, Palette::Muted, true, Engine::TextAnchor::MiddleLeft));
    kit.Label("ScoreColumn", &screen, {4.6f, 3.35f, 0}, "labelScore", OrderScreens + 11,
              Size(0.28f, Palette::Muted, true, Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right));
    auto& view = screen.AddComponent<TopScoreController>();
    view.countItems = 11;
    float y = 2.8f;
    for (int row = 0; row < view.countItems; ++row) {
        view.meshNames.emplace_back(&kit.Text("Name" + std::to_string(row), &screen, {-4.6f, y, 0}, "", OrderScreens + 11,
                                              Size(0.32f, Palette::Cream, false, Engine::TextAnchor::MiddleLeft)));
        view.meshScore.emplace_back(&kit.Text("Score" + std::to_string(row), &screen, {4.6f, y, 0}, "", OrderScreens + 11,
                                              Size(0.32f, Palette::Cream, true, Engine::TextAnchor::MiddleRight,
                                                   Engine::TextAlignment::Right)));
        y -= 0.5f;
    }
    view.meshNotice = &kit.Text("Notice", &screen, {0, -2.95f, 0}, "", OrderScreens + 11, Size(0.24f, Palette::Muted));
    ZoltSimpleButton& close = kit.Button("close", &screen, {0, -3.95f, -0.02f}, "labelBack", 3.4f, 0.85f,
                                         GameArt::ButtonStyle::Primary, OrderScreens + 12);
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttonClose = &close;
    view.selectColor = Palette::Win;
    screen.AddComponent<TopScoreAssigner>();
}

void MakeCreditsTable(SceneKit& kit) {
    const Places places = PanelPlaces(kit, Names::Credits, {0, 0.2f, DepthOverlay});
    Engine::GameObject& table = kit.Object(Names::Credits, nullptr, places.hide->transform().localPosition);
    kit.Picture("Panel", &table, {0, 0, 0.01f}, GameArt::Panel(10.4f, 7.6f), OrderOverlay);
    kit.Label("Caption", &table, {0, 3.25f, 0}, "labelGameOverTitle", OrderOverlay + 1, Size(0.3f, Palette::Muted, true));
    Engine::TextMesh& title = kit.Text("Title", &table, {0, 2.55f, 0}, "", OrderOverlay + 1, Size(0.46f, Palette::Gold, true));
    // What went back into the account, under the rows.
    Engine::TextMesh& account = kit.Text("Account", &table, {0, -2.0f, 0}, "", OrderOverlay + 1, Size(0.26f, Palette::Cream));
    kit.Label("PlayersColumn", &table, {-3.4f, 1.55f, 0}, "labelPlayersColumn", OrderOverlay + 1,
              Size(0.26f, Palette::Muted, true, Engine::TextAnchor::MiddleLeft));
    kit.Label("CreditsColumn", &table, {3.4f, 1.55f, 0}, "labelCreditsColumn", OrderOverlay + 1,
              Size(0.26f, Palette::Muted, true, Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right));
    auto& view = table.AddComponent<TableCreditsController>();
    float y = 0.9f;
    for (int row = 0; row < 4; ++row) {
        view.meshPlayers.emplace_back(&kit.Text("Player" + std::to_string(row), &table, {-3.4f, y, 0}, "", OrderOverlay + 1,
                                                Size(0.4f, Palette::Cream, true, Engine::TextAnchor::MiddleLeft)));
        view.meshCredits.emplace_back(&kit.Text("Credits" + std::to_string(row), &table, {3.4f, y, 0}, "", OrderOverlay + 1,
                                                Size(0.4f, Palette::Cream, true, Engine::TextAnchor::MiddleRight,
                                                     Engine::TextAlignment::Right)));
        y -= 0.72f;
    }
    ZoltSimpleButton& toLobby = kit.Button(Names::CreditsToLobby, &table, {2.2f, -2.95f, -0.02f}, "labelInLobby", 3.8f,
                                           0.9f, GameArt::ButtonStyle::Primary, OrderOverlay + 2);
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttonInLobby = &toLobby;
    view.meshTitle = &title;
    view.meshAccount = &account;
    view.colorWin = Palette::Win;
    view.colorDefault = Palette::Cream;
    table.AddComponent<TableCreditsAssigner>();
}

void BuildGameScene(Engine::Scene& scene, const SceneSettings& settings) {
    VantelArt::InstallCardArt();
    GameArt::Install();
    SceneKit kit(scene);

    Engine::GameObject& cameraObject = kit.Object("Main Camera", nullptr, {0, 0, -10});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = {0.02f, 0.08f, 0.05f, 1};
    cameraObject.AddComponent<CameraFit>();
    kit.Object("GameInitialization").AddComponent<GameInitialization>();

    kit.Object(ExternalMessage::ObjectName).AddComponent<ExternalMessage>();
    auto& texts = kit.Object("GameTextManager").AddComponent<GameTextManager>();

    Table table = MakeTable(kit);
    MakeCurtain(kit);
    MakeMessageBox(kit);
    MakeSaveNotice(kit);
    MakeGameMenu(kit, *table.menuButton);
    MakeHintButton(kit);
    MakeLobby(kit);
    MakeSelectGame(kit);
    MakeSettings(kit);
    MakeRules(kit);
    MakeRecords(kit);
    MakeTopScore(kit);
    MakeCreditsTable(kit);

    // Keyboard play: a focus over the buttons of the screen shown and the player's cards.
    auto& focus = kit.Object("KeyboardFocus").AddComponent<KeyboardFocus>();
    focus.hand = &table.seats[0]->gameObject();
    for (ZoltSimpleButton* mat : table.mats) focus.table.emplace_back(mat);
    // The overlays over the table take the focus while they are shown.
    for (const char* dialog : {Names::MessageBox, Names::GameMenu, Names::Credits})
        focus.dialogs.emplace_back(scene.Find(dialog));
    // Where the focus goes first on each screen: the button a player most likely wants.
    const std::pair<const char*, const char*> firstChoices[] = {
        {Names::Lobby, "new_game"},    {Names::SelectGame, "seven"}, {Names::MessageBox, Names::MessageClose},
        {Names::GameMenu, "close"},    {Names::Credits, Names::CreditsToLobby}, {Names::Settings, "music"},
        {Names::Records, "local"},     {Names::TopScore, "close"},  {Names::Rules, "close"}};
    for (const auto& [screen, button] : firstChoices) {
        if (Engine::GameObject* panel = scene.Find(screen))
            for (ZoltSimpleButton* candidate : panel->GetComponentsInChildren<ZoltSimpleButton>(true))
                if (candidate->gameObject().name == button) {
                    focus.firstChoice.emplace_back(candidate);
                    break;
                }
    }
    kit.Object("Music").AddComponent<BackgroundMusic>();

    kit.Object("GameUnit").AddComponent<GameUnitAssigner>();
    // The score service, at the address stored under "score_server" (none: nothing is sent).
    AddScoreClient(kit.Object("ScoreClient"));
    Engine::GameObject& entry = kit.Object(Names::Entry);
    entry.AddComponent<GameMainLogic>(
        [](GameMainLogic& host) { return Logic::Vantel::MakeVantelController(&host, "default"); });
    if (settings.autoplay) {
        auto& pilot = entry.AddComponent<Autopilot>();
        pilot.interval = settings.autoplayInterval;
        pilot.menuAction = settings.autoplayMenu;
    }
    texts.meshes = kit.translated;
}

// Switches a picture on once the first frame has been shown: the loading
// screen's first frame stays cheap (no backdrop to paint and stretch), and
// the backdrop comes during the loading pause.
class ShowAfterFirstFrame : public Engine::Component {
public:
    ENGINE_COMPONENT(ShowAfterFirstFrame)
    Engine::Ref<Engine::SpriteRenderer> picture;
    void Start() override { StartRoutine(Show()); }

private:
    Engine::Routine Show() {
        co_await Engine::WaitForEndOfFrame{};
        if (auto* shown = picture.Get()) shown->enabled = true;
    }
};

void BuildLoadingScene(Engine::Scene& scene) {
    VantelArt::InstallCardArt();
    GameArt::Install();
    SceneKit kit(scene);
    Engine::GameObject& cameraObject = kit.Object("Main Camera", nullptr, {0, 0, -10});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = {0.02f, 0.08f, 0.05f, 1};
    Engine::SpriteRenderer& backdrop = kit.Picture("Backdrop", nullptr, {0, 0, 1}, GameArt::Cover, 0);
    backdrop.enabled = false;
    kit.Object("Show Backdrop").AddComponent<ShowAfterFirstFrame>().picture = backdrop;
    kit.Text("Title", nullptr, {0, 0.9f, 0}, "Vantel", 1, Size(1.3f, Palette::Gold, true));
    kit.Picture("Emblem", nullptr, {0, -0.5f, 0}, GameArt::Emblem, 1);
    kit.Label("Loading", nullptr, {0, -2.2f, 0}, "labelLoading", 1, Size(0.34f, Palette::Muted));
    auto& texts = kit.Object("GameTextManager").AddComponent<GameTextManager>();
    texts.meshes = kit.translated;
    kit.Object("LoadingScene").AddComponent<LoadingSceneScript>();
}

}  // namespace

void RegisterScenes(const SceneSettings& settings) {
    Engine::SceneManager::Register("LoadingScene", [](Engine::Scene& scene) { BuildLoadingScene(scene); });
    Engine::SceneManager::Register("GameScene", [settings](Engine::Scene& scene) { BuildGameScene(scene, settings); });
}

}  // namespace VantelGame
