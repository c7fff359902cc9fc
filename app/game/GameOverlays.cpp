// The game scene's overlays: the curtain, the message box, the hint button, the notice of saving that fails and the
// in-game menu.
#include "app/game/GameSceneParts.h"

namespace VantelGame::SceneParts {

// The curtain has no parent, so it belongs to no screen. Its two layers have sorting orders of
// their own, and whatever must stay visible over a closed curtain needs an order above
// OrderCurtainFore, as the save notice has.
void MakeCurtain(SceneKit& kit) {
    Engine::GameObject& curtain = kit.Object(Names::Curtain, nullptr, {0, 0, -3});
    // The layers are 26 x 15 units from their lower left corner, placed by the
    // curtain at (-13, -7.5): the whole visible area of every landscape screen.
    Engine::SpriteRenderer& back =
        kit.Picture("Background", &curtain, {0, 0, 0}, GameArt::CurtainBack, OrderCurtainBack);
    Engine::SpriteRenderer& fore =
        kit.Picture("Foreground", &curtain, {0, 0, -5}, GameArt::CurtainFore, OrderCurtainFore);
    // The game opens from black; the lobby lifts both layers.
    back.color = {1, 1, 1, 1};
    fore.color = {1, 1, 1, 1};
    auto& view = curtain.AddComponent<VantelViews::CurtainController>();
    view.background = &back;
    view.foreground = &fore;
    view.layerPosition = {-13, -7.5f};
    curtain.AddComponent<VantelBridge::CurtainAssigner>();
}

// Builds the parts that the message box and the small notices have in common and leaves the
// behaviour to the caller, who adds a view and hands it these pointers. Panel, texts and button
// take the orders `look.order`, + 1 and + 2, so a box uses three orders in a row.
NoticeBox MakeNoticeBox(SceneKit& kit, const std::string& name, const std::string& okName, const NoticeBoxLook& look) {
    const auto [places, box] = MakeSlidingPanel(kit, name, look.shown);
    kit.Picture("Panel", &box, {0, 0, 0}, GameArt::Panel(look.size.x, look.size.y), look.order);
    Engine::TextMesh* caption = nullptr;
    // The caption is optional: without an id none is made and the returned pointer stays null, so
    // a view that needs a caption must be given a look with an id.
    if (look.captionId != nullptr)
        caption = &kit.TranslatedText("Caption", &box, look.captionAt, look.captionId, look.order + 1,
                                      TextStyleOf(0.3f, Palette::Muted, true));
    Engine::TextMesh& text =
        kit.LiteralText("Text", &box, look.textAt, "", look.order + 1, TextStyleOf(look.textSize, Palette::Gold, true));
    // A width of 0 or less means that the text is not fitted at all; its writer then has to keep
    // it short enough for the panel.
    if (look.textMaxWidth > 0) text.gameObject().AddComponent<VantelMotion::TextFit>().maxWidth = look.textMaxWidth;
    VantelMotion::ZoltSimpleButton& ok = kit.Button(okName, &box, look.okAt, "labelOk", look.okSize.x, look.okSize.y,
                                                    GameArt::ButtonStyle::Primary, look.order + 2, look.okTextSize);
    return {places, &box, caption, &text, &ok};
}

// Puts a SmallMessage on the box and connects it, but adds no assigner, so no event shows or hides
// it yet. The caller gets the view back to drive it, as MakeSaveNotice does.
VantelViews::SmallMessage& MakeSmallNotice(SceneKit& kit, const std::string& name, const std::string& okName,
                                           const NoticeBoxLook& look) {
    const NoticeBox notice = MakeNoticeBox(kit, name, okName, look);
    auto& view = notice.box->AddComponent<VantelViews::SmallMessage>();
    view.positionHide = notice.places.hide;
    view.positionShow = notice.places.show;
    view.meshMessage = notice.text;
    view.simpleButton = notice.ok;
    return view;
}

void MakeMessageBox(SceneKit& kit) {
    // The named fields must stay in the order in which NoticeBoxLook declares them, or this
    // doesn't compile. The text width of 10.8 on a panel of 11.6 leaves 0.4 free on either side,
    // so the two numbers should change together.
    const NoticeBox message = MakeNoticeBox(kit, Names::MessageBox, Names::MessageClose,
                                            {.shown = {0, 0.45f, DepthOverlay},
                                             .size = {11.6f, 3.6f},
                                             .order = OrderOverlay,
                                             .captionId = "labelMessageCaption",
                                             .captionAt = {0, 1.25f, -0.01f},
                                             .textAt = {0, 0.35f, -0.01f},
                                             .textSize = 0.38f,
                                             .textMaxWidth = 10.8f,  // a long name stays on the panel
                                             .okAt = {0, -0.95f, -0.02f},
                                             .okSize = {2.8f, 0.85f},
                                             .okTextSize = 0.36f});
    // This box has its own controller instead of SmallMessage because it also hands over the
    // caption and its show and hide times. The assigner goes on the same object and ties it to the
    // two message events.
    auto& view = message.box->AddComponent<VantelViews::MessageController>();
    view.positionHide = message.places.hide;
    view.positionShow = message.places.show;
    view.meshText = message.text;
    view.meshCaption = message.caption;
    view.buttonClose = message.ok;
    view.timeoutShow = 0.45f;
    view.timeoutHide = 0.35f;
    message.box->AddComponent<VantelBridge::UniversalAssigner>(Events::OnMessageShow, Events::OnMessageHide, "");
}

// The hint button in the lower right corner, shown on the player's turn; it
// reaches the turn as ["button", "hint"] (the H key does the same).
void MakeHintButton(SceneKit& kit) {
    // The place given here matches a 1280x720 screen, which is 1280 / 72 = 17.78 units wide and 10
    // high: 8.89 - 0.95 is about 7.95 and -5 + 0.9 = -4.1. The two anchors below repeat it as
    // distances from the right and lower edges, so change both together.
    const auto [places, panel] = MakeSlidingPanel(kit, "HintButton", {7.95f, -4.1f, -1});
    Anchor(*places.show, VantelMotion::SideAnchor::Right, -0.95f);
    Anchor(*places.show, VantelMotion::SideAnchor::Down, 0.9f);
    VantelMotion::ZoltSimpleButton& hint = kit.Button("hint", &panel, {0, 0, -0.02f}, "labelHint", 1.6f, 0.7f,
                                                      GameArt::ButtonStyle::Secondary, OrderTableText, 0.3f);
    // ButtonPanel takes a list, so the single button is passed as a list of one.
    auto& view = panel.AddComponent<ButtonPanel>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttons = {&hint};
    panel.AddComponent<VantelBridge::UniversalAssigner>(Events::OnHintShow, Events::OnHintHide, "");
}

// The notice that progress cannot be saved: a small box at the top, over the curtain and every screen.
void MakeSaveNotice(SceneKit& kit) {
    // The box reaches from 3.65 to 4.75 in height, just under the upper edge at 5 on a 1280x720
    // screen. The text stands 0.9 left of the middle to leave room for the button at 5.1. It has
    // no fitting width, so a longer message needs a look at the space before the button.
    VantelViews::SmallMessage& view = MakeSmallNotice(kit, Names::SaveNotice, Names::SaveNoticeClose,
                                                      {.shown = {0, 4.2f, DepthHint - 1},
                                                       .size = {12.4f, 1.1f},
                                                       .order = OrderCurtainFore + 10,
                                                       .textAt = {-0.9f, 0, -0.01f},
                                                       .textSize = 0.25f,
                                                       .okAt = {5.1f, 0, -0.02f}});
    // SaveNotice sits on the same object as the view it works through; no event names are
    // involved, unlike with the message box.
    view.gameObject().AddComponent<SaveNotice>().message = &view;
}

// `tableMenuButton` is not part of the menu but is handed to its controller along with the menu's
// own buttons. It must therefore be made before this call and live as long as the menu.
void MakeGameMenu(SceneKit& kit, VantelMotion::ZoltSimpleButton& tableMenuButton) {
    const auto [places, menu] = MakeSlidingPanel(kit, Names::GameMenu, {0, 0.2f, DepthOverlay});
    kit.Picture("Panel", &menu, {0, 0, 0}, GameArt::Panel(6.6f, 8.2f), OrderOverlay);
    kit.TranslatedText("Title", &menu, {0, 3.45f, -0.01f}, "labelMenuTitle", OrderOverlay + 1,
                       TextStyleOf(0.5f, Palette::Gold, true));
    // One size for the five buttons. At a height of 0.9 the rows at 2.45 and 1.35 leave a gap of
    // 0.2, so a taller button soon touches its neighbour.
    const float w = 5.0f, h = 0.9f;
    VantelMotion::ZoltSimpleButton& resume = kit.Button("close", &menu, {0, 2.45f, -0.02f}, "labelContinue", w, h,
                                                        GameArt::ButtonStyle::Primary, OrderOverlay + 2);
    VantelMotion::ZoltSimpleButton& restart = kit.Button("restart", &menu, {0, 1.35f, -0.02f}, "labelRestart", w, h,
                                                         GameArt::ButtonStyle::Secondary, OrderOverlay + 2);
    kit.TranslatedText("RestartHint", &menu, {0, 0.67f, -0.01f}, "labelRestartHint", OrderOverlay + 1,
                       TextStyleOf(0.22f, Palette::Muted));
    // kit.Button hands back the label of the button through its last argument. The label has no
    // fixed text id because it shows a state, and the controller gets the pointer below as
    // `meshMusicState`; the moves button works the same way.
    Engine::TextMesh* musicText = nullptr;
    VantelMotion::ZoltSimpleButton& music =
        kit.Button("music", &menu, {0, -0.3f, -0.02f}, "", w, h, GameArt::ButtonStyle::Secondary, OrderOverlay + 2,
                   0.34f, &musicText);
    // The card input mode, switched at the table as in the settings.
    Engine::TextMesh* movesText = nullptr;
    VantelMotion::ZoltSimpleButton& moves =
        kit.Button("moves", &menu, {0, -1.35f, -0.02f}, "", w, h, GameArt::ButtonStyle::Secondary, OrderOverlay + 2,
                   0.34f, &movesText);
    // This button stands further down than the others on purpose: the moves button ends at -1.8
    // and this one begins at -2.3, and the question at -2.02 needs that gap.
    VantelMotion::ZoltSimpleButton& leave = kit.Button("exit", &menu, {0, -2.75f, -0.02f}, "labelLeaveTable", w, h,
                                                       GameArt::ButtonStyle::Secondary, OrderOverlay + 2);
    // Leaving asks first; the question stands over the leave button.
    Engine::TextMesh& leaveWarning = kit.LiteralText("LeaveWarning", &menu, {0, -2.02f, -0.01f}, "", OrderOverlay + 1,
                                                     TextStyleOf(0.2f, Palette::Gold, true));
    // The pointers to the labels must be filled by the button calls above before they are copied
    // here. The view doesn't own them or the buttons.
    auto& view = menu.AddComponent<VantelViews::GameMenuController>();
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.meshMusicState = musicText;
    view.meshMovesState = movesText;
    view.meshLeaveWarning = &leaveWarning;
    view.buttons = {&resume, &restart, &music, &moves, &leave, &tableMenuButton};
    view.timeoutShow = 0.4f;
    view.timeoutHide = 0.35f;
    menu.AddComponent<VantelBridge::GameMenuAssigner>();
}

// ---------------------------------------------------------- the menu screens

}  // namespace VantelGame::SceneParts
