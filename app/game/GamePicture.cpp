// The player's picture in the game scene: beside the player's seat at the table and on the
// records screen, set by dropping an image on the window or (on a desktop) by typing its path
// in the settings (the row is the settings screen's); a small message at the top tells whether
// it was taken.
#include "app/game/GameSceneParts.h"
#include "views/PictureDrop.h"
#include "views/PicturePathField.h"

namespace VantelGame::SceneParts {

namespace {

// An avatar shown while `showEvent` .. `hideEvent`, drawn `size` units square.
VantelViews::Avatars& MakeAvatar(SceneKit& kit, const std::string& name, Engine::GameObject& parent, Vector3 local,
                                 float size, int order, const char* showEvent, const char* hideEvent) {
    Engine::GameObject& object = kit.Object(name, &parent, local);
    Engine::SpriteRenderer& sprite = kit.Sprite(object, GameArt::Collection, GameArt::AvatarDefault, order);
    sprite.enabled = false;
    object.transform().localScale = {size / 1.6f, size / 1.6f, 1};  // the default picture is 1.6 units
    auto& view = object.AddComponent<VantelViews::Avatars>();
    view.image = &sprite;
    object.AddComponent<VantelBridge::UniversalAssigner>(showEvent, hideEvent, "");
    return view;
}

// The box that tells whether a picture was taken, over everything at the top of the screen.
VantelViews::SmallMessage& MakePictureNotice(SceneKit& kit) {
    VantelViews::SmallMessage& view = MakeSmallNotice(kit, Names::PictureNotice, Names::PictureNoticeClose,
                                                      {.shown = {0, 4.2f, DepthHint - 1.1f},
                                                       .size = {14.4f, 1.1f},
                                                       .order = OrderCurtainFore + 13,
                                                       .textAt = {-0.9f, 0, -0.01f},
                                                       .textSize = 0.22f,
                                                       .okAt = {6.1f, 0, -0.02f}});
    view.gameObject().AddComponent<VantelViews::PictureDrop>().message = &view;
    return view;
}

}  // namespace

void MakePlayerPicture(SceneKit& kit) {
    VantelViews::SmallMessage& notice = MakePictureNotice(kit);
    // The settings' picture row (a typed path, or a browser's picker) tells its outcome in the same box.
    if (Engine::GameObject* settings = kit.scene.Find(Names::Settings))
        if (Engine::GameObject* row = settings->FindChild("PictureRow"))
            if (Engine::GameObject* field = row->FindChild(Names::PicturePath))
                if (auto* path = field->GetComponent<VantelViews::PicturePathField>()) path->message = &notice;
    // Beside the player's seat, over the credits at the left edge, for as long as a game is at the table.
    if (Engine::GameObject* seat = kit.scene.Find(Names::Seat(0))) {
        VantelViews::Avatars& avatar = MakeAvatar(kit, Names::SeatAvatar, *seat, {-7.4f, 0.83f, 0}, 0.8f,
                                                  OrderTableText, Events::OnGameStart, Events::OnGameEnd);
        Anchor(avatar.gameObject(), VantelMotion::SideAnchor::Left, 0.93f);
    }
    // On the records screen, under its buttons.
    if (Engine::GameObject* records = kit.scene.Find(Names::Records))
        MakeAvatar(kit, Names::RecordsAvatar, *records, {-5.2f, -2.62f, 0}, 0.9f, OrderScreens + 2,
                   Events::OnRecordsShow, Events::OnRecordsHide);
}

}  // namespace VantelGame::SceneParts
