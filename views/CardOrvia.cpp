/*
 * Turns requests on one card into changes of its sprite, scale and colour. Awake runs
 * Initialization, which looks up the sibling components, and then records the two scales; the
 * picture, fade and size methods go through Sprite(), which throws when no renderer was found.
 * Picture names depend on PrefixNemeBone, so the theme has to be in place before Show or Hide.
 * SetSpriteDark hands its work to a routine that lives over several frames, with bisy as the flag
 * that queues fades.
 */
#include "views/CardOrvia.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "views/art/CardArt.h"

namespace VantelViews {

// init and bisy are left out and start false, so the clone runs its own Initialization and never
// waits for a fade of the source.
CardOrvia::CardOrvia(const CardOrvia& other)
    : VantelBridge::GameComponent(other),
      Card(other.Card),
      Id(other.Id),
      IsSelect(other.IsSelect),
      PrefixNemeBone(other.PrefixNemeBone),
      qoeficientScale(other.qoeficientScale),
      scaleNormal(other.scaleNormal),
      scaleSelect(other.scaleSelect),
      cacheDarck(other.cacheDarck) {}

// The shared_ptr has an empty deleter and keeps nothing alive: the returned pointer is good only
// while the component exists, so hold the reference, not the pointer, across frames.
CardOrvia* CardOrvia::From(const Logic::CardViewRef& ref) {
    std::shared_ptr<Logic::ICardView> view = ref.Lock();
    return dynamic_cast<CardOrvia*>(view.get());
}

void CardOrvia::Awake() {
    Initialization(0, false);
    // Awake overwrites a copied theme with the default, so a caller that wants another theme sets
    // it after the object has awoken.
    PrefixNemeBone = DefaultTheme::CardDeck;
    scaleNormal = transform().localScale;
    scaleSelect = scaleNormal * 1.2f;
}

void CardOrvia::Initialization(int32_t id, bool show) {
    if (init) return;
    IsSelect = false;
    SpriteCard = GetComponent<Engine::SpriteRenderer>();
    Smooth = GetComponent<VantelMotion::SmoothMovement>();
    SimpleButton = GetComponent<VantelMotion::ZoltSimpleButton>();
    IsShow(show);
    init = true;
}

std::string CardOrvia::GetNameCard(const std::string& cardstring) {
    return VantelArt::FaceName(PrefixNemeBone, cardstring);
}

Engine::SpriteRenderer& CardOrvia::Sprite() {
    Engine::SpriteRenderer* sprite = SpriteCard.Get();
    if (sprite == nullptr) throw std::runtime_error("CardOrvia on '" + gameObject().name + "' has no sprite renderer");
    return *sprite;
}

void CardOrvia::Show(const Logic::Args& args) {
    IsShow(true);
    if (args.empty()) return;
    // A non-text element names no picture: the name is then that of an empty card text, which no
    // collection holds, so the picture stays as it is (the renderer logs the miss).
    const std::string face = Logic::Is<std::string>(args[0]) ? Logic::As<std::string>(args[0]) : std::string();
    Sprite().SetSprite(GetNameCard(face));
}

void CardOrvia::Hide(const Logic::Args& args) {
    IsShow(false);
    Sprite().SetSprite(VantelArt::BackName(PrefixNemeBone));
}

void CardOrvia::Select(bool selectValue) {
    if (selectValue == IsSelect) return;
    IsSelect = selectValue;
    VantelMotion::SmoothMovement* mover = Smooth.Get();
    // When the mover names a node, that node is scaled instead of the card's own transform.
    Engine::Transform& node = mover && mover->node ? mover->node->transform() : transform();
    node.localScale = IsSelect ? scaleSelect : scaleNormal;
}

void CardOrvia::SetSpriteDark(float dark) {
    if (dark == cacheDarck) return;
    cacheDarck = dark;
    StartRoutine(SetSmoothColor(Engine::Color(dark, dark, dark, 1), 0.3f));
}

Engine::Routine CardOrvia::SetSmoothColor(Engine::Color B, float timeout) {
    float counterTime = 0;
    const Engine::Color A = Sprite().color;
    // Fades of one card run one after the other: wait until the running one has finished.
    while (bisy) co_await Engine::WaitForEndOfFrame{};
    // No suspension lies between the wait and this line, so of several waiting fades just one gets
    // through.
    bisy = true;
    // Clears the flag also when the routine dies early (object switched off or destroyed), so a
    // card that comes back never waits for a fade that no longer runs.
    struct BusyGuard {
        bool& flag;
        ~BusyGuard() { flag = false; }
    } guard{bisy};
    float delta = 0;
    // Writes at least once, even with no time to fade. With 0.3 s and frames of 0.15 s, delta is
    // 0.5, then 1, which lands on B.
    do {
        counterTime += Engine::Time::DeltaTime();
        delta = timeout > 0 ? std::min(counterTime / timeout, 1.0f) : 1.0f;
        Sprite().color = Engine::Color::Lerp(A, B, delta);
        co_await Engine::WaitForEndOfFrame{};
    } while (delta < 1);
}

float CardOrvia::GetWidth() { return Sprite().GetBounds().size.x; }

float CardOrvia::GetHeight() { return Sprite().GetBounds().size.y; }

Engine::Vector3 CardOrvia::GetSize() { return Sprite().GetBounds().size * qoeficientScale; }

const VantelBridge::OperationTable& CardOrvia::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<CardOrvia>("CardOrvia", VantelBridge::GameComponent::Operations())
            .AddCollecting("Hide", &CardOrvia::Hide)
            .AddCollecting("Show", &CardOrvia::Show)
            .Add("Initialization", &CardOrvia::Initialization)
            .Add("GetNameCard", &CardOrvia::GetNameCard)
            .Add("Select", &CardOrvia::Select)
            .Add("SetSpriteDark", &CardOrvia::SetSpriteDark)
            .Add("GetWidth", &CardOrvia::GetWidth)
            .Add("GetHeight", &CardOrvia::GetHeight)
            .Add("GetSize", &CardOrvia::GetSize);
    return table;
}

}  // namespace VantelViews
