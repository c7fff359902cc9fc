// A dealt table in each card theme, saved as a picture to look at: the human's hand face up
// along the bottom, a robot on each other side, cards played onto the layout in the middle.

#include <algorithm>
#include <random>

#include "tests/views/TableViewsFixture.h"

using namespace TableViewsTesting;

namespace {

// The table's own pictures for this test: felt and the seat highlight.
void InstallTableArt() {
    // The test runs once per theme, so a collection already registered under this name is reused
    // instead of being created again.
    if (Engine::SpriteCollection::Find("TABLEVIEWS_TABLE")) return;
    auto art = Engine::SpriteCollection::Create("TABLEVIEWS_TABLE");
    VantelArt::Canvas felt(64, 64);
    VantelArt::FillPattern(felt, VantelArt::RoundBox({32, 32}, {40, 40}, 0), [](VantelArt::Vec p) {
        // The product of two sines stays within -1 and 1, so grain shifts each channel by at most
        // 0.03: green runs from 0.33 to 0.39, and red does not drop below 0.02.
        float grain = 0.03f * std::sin(p.x * 1.7f) * std::sin(p.y * 2.3f);
        return VantelArt::Rgba{0.05f + grain, 0.36f + grain, 0.2f + grain, 1};
    });
    art->Add("felt", VantelArt::ToImage(felt), 64);
    VantelArt::Canvas glow(64, 64);
    VantelArt::FillShape(glow, VantelArt::RoundBox({32, 32}, {31, 31}, 3), VantelArt::Rgba{1.0f, 0.86f, 0.45f, 0.3f});
    art->Add("glow", VantelArt::ToImage(glow), 64);
}

struct SeatPlan {
    int id;
    bool open;
    Engine::Vector3 position;
    float scale;
    float cardDegrees;
    Engine::Vector3 a, b, direction;
    Engine::Vector3 nameAt;
};

}  // namespace

class TableViewsScreenshotTest : public TableViewsTest, public ::testing::WithParamInterface<std::string> {};

// Builds the scene by hand, then drives the controllers through deal, bank, turns and highlight,
// running frames between the stages so that timed changes can progress. The picture is saved
// before the checks, so it is there to look at even when a count or a share is wrong.
TEST_P(TableViewsScreenshotTest, DealtTableIsSavedAsAPicture) {
    const std::string theme = GetParam();
    InstallTableArt();
    Engine::Scene& scene = Scene();

    Engine::GameObject& table = scene.CreateObject("Table");
    table.transform().localPosition = {0, 0, 20};
    table.transform().localScale = {18, 10, 1};
    auto& felt = table.AddComponent<Engine::SpriteRenderer>();
    felt.SetCollection("TABLEVIEWS_TABLE");
    felt.SetSprite("felt");
    felt.sortingOrder = -10;

    VantelViews::CardOrvia& prototype = MakeTemplate(theme);

    // Seats: the human along the bottom, robots left, top and right (cards turned on the sides).
    const std::vector<SeatPlan> plans = {
        {0, true, {0, -3.75f, 0}, 1.0f, 0, {-5.8f, 0, 0}, {5.8f, 0, 0}, {1, 1, 0}, {-7.2f, -3.1f, 0}},
        {1, false, {-7.9f, 0.2f, 0}, 0.55f, -90, {0, 4.2f, 0}, {0, -4.2f, 0}, {0, 1, 0}, {-7.9f, 3.75f, 0}},
        {2, false, {0, 4.15f, 0}, 0.55f, 0, {-6, 0, 0}, {6, 0, 0}, {1, 1, 0}, {-4.9f, 4.35f, 0}},
        {3, false, {7.9f, 0.2f, 0}, 0.55f, 90, {0, -4.2f, 0}, {0, 4.2f, 0}, {0, 1, 0}, {7.9f, 3.75f, 0}},
    };
    // The plans are in id order, so seats[i] is the seat with id i; later code indexes by seat
    // number and relies on that.
    std::vector<VantelViews::PlayerController*> seats;
    for (const SeatPlan& p : plans) {
        VantelViews::PlayerController& seat = MakeSeat(prototype, p.id, p.open, p.position, p.a, p.b, p.direction);
        seat.transform().localScale = {p.scale, p.scale, 1};
        seat.positionA->transform().SetLocalZDegrees(p.cardDegrees);
        seat.speedGroup = 0.5f;
        Engine::GameObject& glow = seat.selectSprite->gameObject();
        glow.GetComponent<Engine::SpriteRenderer>()->SetCollection("TABLEVIEWS_TABLE");
        glow.GetComponent<Engine::SpriteRenderer>()->SetSprite("glow");
        glow.transform().localPosition = {0, 0, 1};
        glow.transform().localScale = p.cardDegrees == 0 ? Engine::Vector3(13, 1.8f, 1) : Engine::Vector3(2.2f, 10, 1);
        Engine::TextMesh& name = *seat.namePlayer;
        // Without a parent the local position is the scene position, so nameAt holds as written
        // and the robots' 0.55 scale does not shrink the text.
        name.transform().SetParent(nullptr, false);
        name.transform().localPosition = p.nameAt;
        name.characterSize = 0.42f;
        name.bold = true;
        Engine::TextMesh& credits = *seat.meshCredits->GetComponent<Engine::TextMesh>();
        credits.transform().SetParent(nullptr, false);
        credits.transform().localPosition = p.nameAt + Engine::Vector3(0, -0.45f, 0);
        credits.characterSize = 0.4f;
        credits.color = Engine::Color(1, 0.85f, 0.3f, 1);
        seats.push_back(&seat);
    }
    const std::vector<std::string> names = {"You", "Ada", "Boris", "Clara"};
    for (VantelViews::PlayerController* s : seats) s->SetPlayerName(s->id, names[std::size_t(s->id)]);

    // The layout in the middle, the bank above it, the deck at the right.
    Engine::GameObject& fieldObject = scene.CreateObject("Field");
    Engine::GameObject& ru = scene.CreateObject("RU", &fieldObject);
    ru.transform().localPosition = {4.8f, 1.95f, 0};
    Engine::GameObject& ld = scene.CreateObject("LD", &fieldObject);
    ld.transform().localPosition = {-4.8f, -1.75f, 0};
    VantelViews::FieldController& field = fieldObject.AddComponent<VantelViews::FieldController>();
    field.positionRU = &ru;
    field.positionLD = &ld;
    field.background7 = &table.AddComponent<VantelMotion::ZoltSimpleButton>();
    table.AddComponent<Engine::BoxCollider>();
    Engine::GameObject& table9 = scene.CreateObject("Table9");
    table9.transform().localPosition = {0, 0, 21};
    table9.AddComponent<Engine::SpriteRenderer>().SetCollection("TABLEVIEWS_TABLE");
    field.background9 = &table9.AddComponent<VantelMotion::ZoltSimpleButton>();

    Engine::GameObject& bankObject = scene.CreateObject("BankLabel");
    bankObject.transform().localPosition = {0, 3.05f, -1};
    auto& bankText = bankObject.AddComponent<Engine::TextMesh>();
    bankText.characterSize = 0.5f;
    bankText.bold = true;
    bankText.color = Engine::Color(1, 0.85f, 0.3f, 1);
    VantelViews::Digital& bankLabel = bankObject.AddComponent<VantelViews::Digital>();
    VantelViews::BankController& bank = scene.CreateObject("Bank").AddComponent<VantelViews::BankController>();
    bank.meshBank = &bankLabel;
    // BankController finds a seat's credits by the seat's id, not by its place in this list.
    for (VantelViews::PlayerController* s : seats) bank.players.push_back(s);

    Engine::GameObject& deckObject = scene.CreateObject("Deck");
    Engine::GameObject& deckCards = scene.CreateObject("DeckCards");
    deckCards.transform().localPosition = {6.3f, -2.0f, 0};
    Engine::GameObject& deckStart = scene.CreateObject("DeckStart");
    deckStart.transform().localPosition = {9.5f, -2.0f, 0};
    VantelViews::DeckController& deck = deckObject.AddComponent<VantelViews::DeckController>();
    deck.cardPrototype = &prototype;
    deck.parentCardCollection = &deckCards;
    deck.positionStartDeck = &deckStart;
    Frames(1);

    // A deal as the deal state runs it: the deck is built, handed out seat by seat, sorted.
    field.SetSettings(7);
    field.FieldInit(52);
    deck.DeckInit(52, theme);
    Frames(75);
    std::vector<Logic::CardViewRef> views;
    // The subscription has to exist before DeckPull. No frames run between that call and the
    // slices below, so views must be filled while DeckPull runs, and the slices need 52 entries.
    auto pulled = deck.ConnectOnResult([&](const void*, Logic::LogicEventArgs& r) {
        if (r.EventName() == "end_deck_pull") views = Logic::ArgCardViews(r.Args(), 0);
    });
    deck.DeckPull(52);
    std::vector<VantelConsole::CardPtr> cards;
    // The id fixes both other values: id 18 gives 18 / 13 = 1 and 18 % 13 = 5, so each block of 13
    // ids shares its second argument.
    for (int id = 0; id < 52; ++id) cards.push_back(VantelConsole::Card::Create(id, id / 13, id % 13));
    // A fixed seed gives every theme the same deal, so the pictures differ by theme and not by
    // cards.
    std::mt19937 shuffle(2026);
    std::shuffle(cards.begin(), cards.end(), shuffle);
    for (int s = 0; s < 4; ++s) {
        // Cards and views are cut at the same offsets, which keeps card n paired with view n: seat
        // 2 gets entries 26 to 38 of both.
        std::vector<VantelConsole::CardPtr> hand(cards.begin() + 13 * s, cards.begin() + 13 * (s + 1));
        std::vector<Logic::CardViewRef> body(views.begin() + 13 * s, views.begin() + 13 * (s + 1));
        seats[std::size_t(s)]->PlayerCardInit(s, hand, body, 0.75f * float(s));
    }
    Frames(80);
    seats[0]->PlayerCardSort(0);
    // This stores 500 for each seat and a bank of 0, so the "set" after it counts every seat from
    // 500 to 450 and the bank from 0 to 200, the four 50s together.
    bank.Do({Logic::Value("sync"), Logic::Value(int32_t(500)), Logic::Value(int32_t(0))});
    bank.Do({Logic::Value("set"), Logic::ListOf(std::vector<int32_t>{450, 450, 450, 450}), Logic::Value(int32_t(200))});
    Frames(20);

    // Some turns: each played card leaves whichever hand holds it and lands on the layout.
    std::vector<Logic::DLogicEvent::Subscription> handOver;
    // Connected before the first pull, because this handler is what passes a played card and its
    // view on to the field; without it the layout would stay empty.
    for (VantelViews::PlayerController* s : seats)
        handOver.push_back(s->ConnectOnResult([&field](const void*, Logic::LogicEventArgs& r) {
            if (r.EventName() == "on_player_pull")
                field.FieldAdd(Logic::ArgObject<const VantelConsole::Card>(r.Args(), 0),
                               Logic::ArgCardView(r.Args(), 1));
        }));
    // Searches the dealt order, which does not change after the shuffle, so it names the seat a
    // card was dealt to even once the card has been played. An id outside 0 to 51 gives -1, which
    // must not be used as a seat index.
    auto holder = [&](int id) {
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 13; ++k)
                if (cards[std::size_t(13 * s + k)]->Id() == id) return s;
        return -1;
    };
    // The order builds runs outward from the ids with id % 13 == 5: 5 opens, 4 and 6 follow, then
    // 3 and 7, while 18, 31 and 44 open the other three. No id is repeated, since the counts at
    // the end expect one card on the layout per entry.
    const std::vector<int> played = {5, 4, 6, 3, 7, 18, 17, 19, 31, 30, 32, 29, 33, 44, 45, 8, 2};
    for (int id : played) {
        int s = holder(id);
        VantelConsole::CardPtr card;
        for (const auto& c : cards)
            if (c->Id() == id) card = c;
        seats[std::size_t(s)]->PlayerCardPull(s, card);
        Frames(6);
    }
    Frames(30);
    // The human's turn: the highlight is up, unplayable cards are dimmed.
    std::vector<VantelConsole::CardPtr> playable;
    // These ids sit at both ends of the runs played above: 1 and 9 beside 2 to 8, 16 and 20 beside
    // 17 to 19, 28 and 34 beside 29 to 33, 43 and 46 beside 44 and 45. Only those dealt to seat 0
    // are kept.
    for (int id : {1, 9, 16, 20, 28, 34, 43, 46})
        for (const auto& c : cards)
            if (c->Id() == id && holder(id) == 0) playable.push_back(c);
    for (VantelViews::PlayerController* s : seats) s->PlayerCurrentInfo(0, playable);
    Frames(20);

    std::filesystem::create_directories(VANTEL_ARTIFACT_DIR);
    const std::string path = std::string(VANTEL_ARTIFACT_DIR) + "/table_views_" + theme + ".png";
    app->SaveScreenshot(path);
    ASSERT_TRUE(std::filesystem::exists(path));

    // Cheap checks of the picture: the hand's region is not felt-coloured only, and the layout
    // holds light card faces.
    Engine::Image shot = app->Capture();
    // Gives the share of bright pixels between two scene points. The corners are sorted because
    // screen y may run against scene y, and an empty area gives 0, which fails the checks instead
    // of dividing by zero. The felt's strongest channel reaches about 0.39 * 255 = 99, far below
    // the limits.
    auto lightShare = [&](Engine::Vector3 lo, Engine::Vector3 hi) {
        Engine::Vector2 a = ScreenOf(lo), b = ScreenOf(hi);
        int x0 = int(std::min(a.x, b.x)), x1 = int(std::max(a.x, b.x));
        int y0 = int(std::min(a.y, b.y)), y1 = int(std::max(a.y, b.y));
        int light = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Engine::Pixel p = shot.GetPixel(x, y);
                light += (p.r > 180 && p.g > 180 && p.b > 160) ? 1 : 0;
                ++all;
            }
        return all ? double(light) / all : 0.0;
    };
    EXPECT_GT(lightShare({-5, -4.4f, 0}, {5, -3.1f, 0}), 0.25) << "the human's hand";
    EXPECT_GT(lightShare({-2.5f, -1.8f, 0}, {2.5f, 2.0f, 0}), 0.05) << "the layout";
    // 17 cards were played, so the layout must hold 17 and the four hands 35 together; a lost or
    // doubled card breaks one of the two sums.
    EXPECT_EQ(field.Cards().size(), played.size());
    EXPECT_EQ(seats[0]->Hand().size() + seats[1]->Hand().size() + seats[2]->Hand().size() + seats[3]->Hand().size(),
              52u - played.size());
}

// The theme itself becomes the suffix of the test's name; GoogleTest accepts only letters, digits
// and underscores there, and no duplicates.
INSTANTIATE_TEST_SUITE_P(Themes, TableViewsScreenshotTest, ::testing::Values("satin", "rococo", "easesee", "russtile"),
                         [](const ::testing::TestParamInfo<std::string>& theme) { return theme.param; });
