/*
 * Lays played cards out on a grid and reports when a card slid there has landed. The two marker
 * objects give the column and row steps, which GetPositionCard turns into a place; FieldAdd slides
 * one view there, while FieldSync puts a whole layout down at once through Place and raises no
 * result. FieldInit must run before cards are placed, since the steps are 0 until then, and so
 * must SetSettings, because the game code affects depth. Collection holds the views that
 * FieldReset later destroys.
 */
#include "views/FieldController.h"
#include "views/TableSound.h"

#include <cmath>
#include <stdexcept>

#include "account/MainSettings.h"
#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "views/CardOrvia.h"
#include "logic/EventNames.h"

namespace VantelViews {

// Collection, click7 and click9 are not in the list and so start empty: the click handlers capture
// the original's this, and the clone connects its own in Start.
FieldController::FieldController(const FieldController& other)
    : VantelBridge::GameComponent(other),
      positionRU(other.positionRU),
      positionLD(other.positionLD),
      soundFalling(other.soundFalling),
      background7(other.background7),
      background9(other.background9),
      speedCard(other.speedCard),
      deltaR(other.deltaR),
      deltaH(other.deltaH),
      QuaternionField(other.QuaternionField),
      ScaleField(other.ScaleField),
      codeGame(other.codeGame) {}

void FieldController::Start() {
    Collection.clear();
    QuaternionField = transform().rotation();
    ScaleField = Engine::Vector3(0.55f, 0.55f, 0.55f);
    // Code 0 shows background7 until another code is set. The call tolerates a missing background,
    // so it can run ahead of the check below.
    SetSettings(0);
    VantelMotion::ZoltSimpleButton* b7 = background7.Get();
    VantelMotion::ZoltSimpleButton* b9 = background9.Get();
    if (b7 == nullptr || b9 == nullptr)
        throw std::runtime_error("FieldController needs both table backgrounds (background7 and background9)");
    auto handler = [this](VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs& args) {
        HandleOnClickField(sender, args);
    };
    // The subscriptions are kept in members because the handler captures this and must not outlive
    // the component.
    click7 = b7->OnClickEnable.Connect(handler);
    click9 = b9->OnClickEnable.Connect(handler);
}

std::vector<CardOrvia*> FieldController::Cards() const {
    std::vector<CardOrvia*> out;
    for (const auto& r : Collection)
        if (CardOrvia* v = r.Get()) out.push_back(v);
    return out;
}

void FieldController::FieldInit(int32_t countInDeck) {
    // 36 cards give 9 ranks and so 8 gaps between columns, 52 give 13 and 12. A deck of 7 gives 1,
    // which would mean dividing by zero below.
    const int32_t perSuit = countInDeck / 4;
    // Fewer than two ranks per suit leaves no column step to compute.
    if (perSuit < 2)
        throw std::invalid_argument("FieldInit: a deck of " + std::to_string(countInDeck) +
                                    " cards has fewer than two ranks per suit");
    Engine::GameObject* ru = positionRU.Get();
    Engine::GameObject* ld = positionLD.Get();
    if (ru == nullptr || ld == nullptr) throw std::runtime_error("FieldController is missing a grid marker");
    const Engine::Vector3 d = ru->transform().localPosition - ld->transform().localPosition;
    deltaR = d.x / float(perSuit - 1);
    deltaH = d.y / 3.0f;
}

Engine::Vector3 FieldController::GetPositionCard(const VantelConsole::Card& card) const {
    Engine::GameObject* ru = positionRU.Get();
    if (ru == nullptr) throw std::runtime_error("FieldController is missing its upper right marker");
    const Engine::Vector3 r = ru->transform().localPosition;
    // Meaning 12 lands on the upper right marker and lower ranks go left: with 36 cards, Meaning 4
    // is 8 steps away, which is the lower left marker's x. Suit 3 likewise reaches that marker's
    // y.
    const float x = r.x - deltaR * float(12 - card.Meaning());
    const float y = r.y - deltaH * float(card.Suit());
    // Except in game 9, a higher rank gets a smaller z, which gives overlapping neighbours a fixed
    // order: Meaning 12 is at -0.112, Meaning 4 at -0.104.
    const float z = codeGame != 9 ? -0.1f - 0.001f * float(card.Meaning()) : -0.1f;
    return {x, y, z};
}

namespace {
bool SameTurn(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    // Only the turn about z counts, and differences under 0.001 degrees are ignored so that
    // rounding does not start a rotation.
    return std::fabs(a.ZDegrees() - b.ZDegrees()) < 1e-3f;
}
}  // namespace

void FieldController::FieldAdd(const VantelConsole::CardPtr& card, const Logic::CardViewRef& body) {
    CardOrvia* view = CardOrvia::From(body);
    if (view == nullptr) throw std::invalid_argument("FieldAdd: the card view is gone");
    if (!card) throw std::invalid_argument("FieldAdd: no card given");
    Collection.push_back(view);
    view->transform().SetParent(&transform(), true);
    view->Show({Logic::Value(card->ToString())});
    Engine::Ref<FieldController> self = this;
    Engine::Ref<CardOrvia> moving = view;
    VantelConsole::CardPtr played = card;
    // The view or the table may be destroyed before this runs, so the lambda holds Refs and checks
    // them again instead of keeping raw pointers.
    Pause(1, [self, moving, played] {
        FieldController* field = self.Get();
        CardOrvia* v = moving.Get();
        if (field == nullptr || v == nullptr || !v->Smooth) return;
        VantelMotion::SmoothMovement& mover = *v->Smooth;
        if (!SameTurn(v->transform().rotation(), field->QuaternionField))
            mover.Rotate(field->QuaternionField, field->speedCard);
        mover.Rescale(field->ScaleField, field->speedCard);
        const Engine::Vector3 target = field->GetPositionCard(*played);
        const Engine::Vector3 now = v->transform().localPosition;
        if (Engine::Vector3::ApproxEqual(now, target)) {
            // Already in its place: nothing slides, so report the arrival here.
            field->HandleFieldAdd();
            return;
        }
        mover.Move(now, target, field->speedCard, [self] {
            if (FieldController* f = self.Get()) f->HandleFieldAdd();
        });
    });
}

// Shared end of both FieldAdd paths, the finished slide and the card already in place, so the
// listener gets the same result either way.
void FieldController::HandleFieldAdd() {
    PlayTableSound(soundFalling.Get());
    RaiseResult(Answers::EndFieldAdd);
}

void FieldController::Place(CardOrvia& view, const VantelConsole::Card& card) {
    Collection.push_back(&view);
    view.transform().SetParent(&transform(), true);
    view.Show({Logic::Value(card.ToString())});
    if (!SameTurn(view.transform().rotation(), QuaternionField)) {
        // The mover's target turn is set together with the turn itself so that the two agree.
        if (view.Smooth) view.Smooth->QuaternionTo = QuaternionField;
        view.transform().localRotation = QuaternionField;
    }
    view.transform().localScale = ScaleField;
    view.transform().localPosition = GetPositionCard(card);
}

void FieldController::FieldSync(const std::vector<std::vector<VantelConsole::CardPtr>>& list,
                                const std::vector<Logic::CardViewRef>& bodyCards) {
    // Runs on across the rows: with rows of 2 and 3 cards, the second row takes views 2 to 4.
    // Surplus views are left alone, and views placed before a throw stay in Collection.
    std::size_t next = 0;
    for (const auto& row : list) {
        for (const VantelConsole::CardPtr& card : row) {
            if (!card) throw std::invalid_argument("FieldSync: a row holds an empty card");
            if (next >= bodyCards.size())
                throw std::out_of_range("FieldSync: the rows hold more cards than the " +
                                        std::to_string(bodyCards.size()) + " views given");
            CardOrvia* view = CardOrvia::From(bodyCards[next++]);
            if (view == nullptr) throw std::invalid_argument("FieldSync: a card view is gone");
            // A view fresh from the deck does not know its card yet; on the table it stands for this one.
            view->Card = card;
            view->Id = card->Id();
            Place(*view, *card);
        }
    }
}

void FieldController::FieldReset() {
    // Cards() returns a separate list, so destroying views cannot disturb the loop; Collection is
    // emptied afterwards to drop the dead Refs.
    for (CardOrvia* view : Cards()) scene().Destroy(view->gameObject());
    Collection.clear();
}

void FieldController::SetSettings(int32_t gameCode) {
    // GetPositionCard reads this for the depth; cards already laid are not moved when it changes.
    codeGame = gameCode;
    auto draw = [](const Engine::Ref<VantelMotion::ZoltSimpleButton>& background, bool on) {
        if (VantelMotion::ZoltSimpleButton* b = background.Get())
            if (auto* sprite = b->GetComponent<Engine::SpriteRenderer>()) sprite->enabled = on;
    };
    draw(background7, gameCode != 9);
    draw(background9, gameCode == 9);
}

void FieldController::HandleOnClickField(VantelMotion::ZoltSimpleButton& sender,
                                         VantelMotion::SimpleButtonEventArgs& args) {
    RaiseResult(Answers::EndFieldClick, {Logic::Value(sender.gameObject().name)});
}

const VantelBridge::OperationTable& FieldController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<FieldController>("FieldController", VantelBridge::GameComponent::Operations())
            .Add("FieldInit", &FieldController::FieldInit)
            .Add("FieldAdd", &FieldController::FieldAdd)
            .Add("FieldSync", &FieldController::FieldSync)
            .Add("FieldReset", &FieldController::FieldReset)
            .Add("SetSettings", &FieldController::SetSettings);
    return table;
}

}  // namespace VantelViews
