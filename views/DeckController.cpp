/*
 * Builds, deals and clears the card views of a table. DeckInit and DeckSync first switch the
 * template to a theme through PrototypeIn, then copy it through CreateCard, the former in a
 * routine spread over frames and the latter within the call. New views enter both lists; DeckPull
 * removes from collection alone, so cacheCollection still knows the dealt ones when Reset destroys
 * everything. The lists hold references that can turn null, so entries whose view is gone are
 * filtered out before use.
 */
#include "views/DeckController.h"
#include "views/TableSound.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "account/MainSettings.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Scene.h"
#include "views/CardOrvia.h"
#include "views/art/CardArtLibrary.h"
#include "logic/EventNames.h"

namespace VantelViews {

namespace {
// toupper is undefined for negative char values, hence the cast through unsigned char.
std::string Upper(std::string text) {
    for (char& ch : text) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

std::vector<CardOrvia*> Live(const std::vector<Engine::Ref<CardOrvia>>& refs) {
    std::vector<CardOrvia*> out;
    for (const auto& r : refs)
        if (CardOrvia* v = r.Get()) out.push_back(v);
    return out;
}
}  // namespace

// collection and cacheCollection stay behind: with them, a Reset of the clone would destroy the
// original's views.
DeckController::DeckController(const DeckController& other)
    : VantelBridge::GameComponent(other),
      soundGenerateDeck(other.soundGenerateDeck),
      cardPrototype(other.cardPrototype),
      parentCardCollection(other.parentCardCollection),
      positionStartDeck(other.positionStartDeck),
      cardCollection(other.cardCollection),
      tutorialObject(other.tutorialObject),
      idCard(other.idCard) {}

void DeckController::Awake() {
    if (cardCollection.empty()) cardCollection = VantelArt::InstallCardArt();
}

std::vector<CardOrvia*> DeckController::Deck() const { return Live(collection); }
std::vector<CardOrvia*> DeckController::Made() const { return Live(cacheCollection); }

CardOrvia& DeckController::Prototype() const {
    CardOrvia* prototype = cardPrototype.Get();
    if (prototype == nullptr) throw std::runtime_error("DeckController has no card template");
    return *prototype;
}

// `name` must already be upper case, as only the candidate is converted. A part of the name is
// enough and the first match wins: "RED" finds a collection called "Cards_Red"; an empty name
// finds the first collection present.
std::shared_ptr<Engine::SpriteCollection> DeckController::FindSpriteCollection(const std::string& name) const {
    for (const auto& candidate : cardCollection)
        if (candidate && Upper(candidate->name()).find(name) != std::string::npos) return candidate;
    return nullptr;
}

// The pictures are looked up before the template is touched, so an unknown theme throws and leaves
// it as it was.
CardOrvia& DeckController::PrototypeIn(const std::string& typeCard, const char* operation) {
    std::shared_ptr<Engine::SpriteCollection> pictures = FindSpriteCollection(Upper(typeCard));
    if (!pictures)
        throw std::invalid_argument(std::string(operation) + ": no card pictures for the theme \"" + typeCard + "\"");
    CardOrvia& prototype = Prototype();
    if (prototype.SpriteCard) prototype.SpriteCard->SetCollection(pictures);
    prototype.PrefixNemeBone = typeCard;
    return prototype;
}

void DeckController::DeckInit(int32_t count, const std::string& typeCard) {
    // Throws to the caller for an unknown theme, before any routine has started.
    PrototypeIn(typeCard, "DeckInit");
    StartRoutine(GenerationCard(count, typeCard));
}

CardOrvia& DeckController::CreateCard(CardOrvia& prototype, Engine::Vector3 delta, const std::string& namePrefix,
                                      bool move) {
    Engine::GameObject* parent = parentCardCollection.Get();
    Engine::GameObject& copy = scene().Instantiate(prototype.gameObject(), parent);
    // The template usually waits switched off in the scene; its copies take part in play.
    if (!copy.activeSelf()) copy.SetActive(true);
    CardOrvia* view = copy.GetComponent<CardOrvia>();
    if (view == nullptr) throw std::runtime_error("DeckController: the card template carries no CardOrvia");
    // Set once the copy is active, because CardOrvia::Awake resets the theme to the default; Show
    // below needs it to build the sprite name.
    view->PrefixNemeBone = namePrefix;
    if (Engine::GameObject* start = positionStartDeck.Get())
        copy.transform().SetPosition(start->transform().position());
    if (move && view->Smooth) {
        Engine::Vector3 base = parent ? parent->transform().position() : Engine::Vector3();
        // The mover recorded the template's place when the copy awoke; record where the copy
        // stands now, so the slide is never skipped because of where the template was.
        view->Smooth->PositionFrom = copy.transform().localPosition;
        view->Smooth->Move(base + delta, 1.0f);
    }
    view->Show({Logic::Value("back")});
    return *view;
}

// nameCard is a copy because the routine outlives the call to DeckInit. A count of zero or less
// makes no view but still runs on to the result.
Engine::Routine DeckController::GenerationCard(int32_t count, std::string nameCard) {
    const Engine::Vector3 delta{0.03f, 0.03f, -0.01f};
    int32_t i = 0;
    while (i < count) {
        co_await Engine::WaitForEndOfFrame{};
        // Integer division gives five cards the same place: cards 0 to 4 stay at the base, card 7
        // moves by one delta, card 51 by ten, (0.3, 0.3, -0.1).
        CardOrvia& view = CreateCard(Prototype(), delta * float(i / 5), nameCard, true);
        // The newest view lies nearest, so it goes in front, where DeckPull takes from.
        collection.insert(collection.begin(), Engine::Ref<CardOrvia>(&view));
        cacheCollection.push_back(&view);
        ++i;
    }
    PlayTableSound(soundGenerateDeck.Get());
    // As long as the slide of the last card, so the result comes when the stack has settled.
    co_await Engine::WaitSeconds{1.0f};
    RaiseResult(Answers::EndDeckInit);
    if (Engine::Application::Current() != nullptr) {
        Engine::KeyValueStore& store = Engine::Store();
        // Asked for at every deal until the player has seen it: whoever shows it to the
        // player marks it seen, so a game closed before that shows it again.
        if (store.GetInt("Tutorial", 0) == 0)
            if (Engine::GameObject* hint = tutorialObject.Get()) hint->SetActive(true);
    }
}

void DeckController::DeckPull(int32_t length) {
    // Views destroyed elsewhere are dropped first, so the size check counts live ones and the loop
    // below never meets a null reference.
    collection.erase(std::remove_if(collection.begin(), collection.end(), [](const auto& r) { return !r; }),
                     collection.end());
    if (length < 0 || std::size_t(length) > collection.size())
        throw std::out_of_range("DeckPull: " + std::to_string(length) + " views asked for, the deck holds " +
                                std::to_string(collection.size()));
    std::vector<Logic::CardViewRef> taken;
    for (int32_t k = 0; k < length; ++k) taken.push_back(collection[std::size_t(k)]->Ref());
    // The views are still in collection while this result is raised. Pulling 3 from 52 hands over
    // elements 0, 1 and 2 and leaves 49.
    RaiseResult(Answers::EndDeckPull, {Logic::ListOf(taken)});
    // Take out exactly the views handed over, even if a handler changed the deck meanwhile.
    collection.erase(std::remove_if(collection.begin(), collection.end(),
                                    [&](const Engine::Ref<CardOrvia>& r) {
                                        CardOrvia* v = r.Get();
                                        return v == nullptr || std::any_of(taken.begin(), taken.end(),
                                                                           [v](const Logic::CardViewRef& t) {
                                                                               return CardOrvia::From(t) == v;
                                                                           });
                                    }),
                     collection.end());
}

void DeckController::DeckSync(int32_t count, const std::string& typeCard) {
    // The resumed game's own deck: its views draw from that deck's pictures.
    CardOrvia& prototype = PrototypeIn(typeCard, "DeckSync");
    for (int32_t i = 0; i < count; ++i) {
        CardOrvia& view = CreateCard(prototype, Engine::Vector3(), typeCard, false);
        // Appended, so the first view made is on top, the reverse of GenerationCard.
        collection.push_back(&view);
        cacheCollection.push_back(&view);
    }
    RaiseResult(Answers::EndDeckSync);
}

void DeckController::Reset() {
    // A deck still being built belongs to the table being cleared: stop making its views (and
    // its "end_deck_init"), so a new deck never receives cards of the old one.
    StopAllRoutines();
    for (CardOrvia* view : Live(collection)) scene().Destroy(view->gameObject());
    collection.clear();
    // Reaches the views already dealt out, which collection no longer holds.
    for (CardOrvia* view : Live(cacheCollection)) scene().Destroy(view->gameObject());
    cacheCollection.clear();
}

const VantelBridge::OperationTable& DeckController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<DeckController>("DeckController", VantelBridge::GameComponent::Operations())
            .Add("DeckInit", &DeckController::DeckInit)
            .Add("DeckPull", &DeckController::DeckPull)
            .Add("DeckSync", &DeckController::DeckSync)
            .Add("Reset", &DeckController::Reset);
    return table;
}

}  // namespace VantelViews
