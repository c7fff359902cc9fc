// The progress charts in the game scene: every seat's credits deal by deal on the credits
// table, and on the records screen a panel with the account's credits over the last games and
// the share of deals won in each variant.
#include "app/game/GameSceneParts.h"
#include "views/ProgressChart.h"
#include "views/ProgressViews.h"

namespace VantelGame::SceneParts {

namespace {

// The seats' colours in the charts: the player gold, the robots apart from it and each other.
const std::vector<Engine::Color> SeatColours = {
    Palette::Gold, {0.55f, 0.78f, 1.0f, 1}, {1.0f, 0.55f, 0.50f, 1}, {0.60f, 0.92f, 0.62f, 1}};

// A chart of w x h units centred at `at` with its numbers: three values left of it, the first
// and last step under it (when `stepsBelow`), and an empty-chart note in its middle.
VantelViews::ProgressChart& MakeChart(SceneKit& kit, const std::string& name, Engine::GameObject& parent, Vector3 at,
                                      float w, float h, int order, bool stepsBelow, const std::string& emptyId) {
    // The picture and the chart sit on one object and the labels made below are its children, so
    // whoever moves the chart moves its numbers and note too. The pointers stored in the chart
    // don't own anything.
    Engine::GameObject& object = kit.Object(name, &parent, at);
    auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
    sprite.sortingOrder = order;
    auto& chart = object.AddComponent<VantelViews::ProgressChart>();
    chart.image = &sprite;
    chart.size = {w, h};
    chart.pixelsPerUnit = 100;
    // The numbers share one small muted style and differ just in how they hang on their point:
    // values end at it, so longer numbers grow away from the chart, and steps are centred on it.
    const auto numbers = [&](Engine::TextAnchor anchor, Engine::TextAlignment alignment) {
        return TextStyleOf(0.22f, Palette::Muted, true, anchor, alignment);
    };
    // Without `stepsBelow` both lists stay empty, the values on the left as well as the steps. The
    // share chart is made this way and gets bar labels from its caller instead.
    if (stepsBelow) {
        // The three values start on one point with empty text, so just their x and style are
        // settled here. For w = 5.8 that x is -2.9 - 0.12 = -3.02, a little outside the left edge.
        for (int i = 0; i < 3; ++i)
            chart.valueLabels.emplace_back(
                &kit.LiteralText("Value" + std::to_string(i), &object, {-w * 0.5f - 0.12f, 0, -0.01f}, "", order + 1,
                                 numbers(Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right)));
        for (int i = 0; i < 2; ++i)
            chart.stepLabels.emplace_back(
                &kit.LiteralText("Step" + std::to_string(i), &object, {0, -h * 0.5f - 0.2f, -0.01f}, "", order + 1,
                                 numbers(Engine::TextAnchor::MiddleCenter, Engine::TextAlignment::Center)));
    }
    // The note is drawn one order above the chart's picture and starts switched off, so a new
    // chart doesn't claim to be empty before it has been given any data.
    Engine::TextMesh& note =
        kit.TranslatedText("Empty", &object, {0, 0, -0.01f}, emptyId, order + 1, TextStyleOf(0.26f, Palette::Muted));
    note.enabled = false;
    chart.emptyNote = &note;
    return chart;
}

}  // namespace

// Everything here hangs on the table's object at fixed places to the right of its centre. The step
// numbers fall at 0.15 - 1.15 - 0.2 = -1.2, the same height as the "ChartSteps" caption between
// them, so moving or resizing the chart means moving that caption too.
void AddGameOverChart(SceneKit& kit, Engine::GameObject& table) {
    const int order = OrderOverlay + 1;
    kit.TranslatedText("ChartCaption", &table, {4.6f, 1.55f, 0}, "labelChartGame", order,
                       TextStyleOf(0.26f, Palette::Muted, true));
    VantelViews::ProgressChart& chart =
        MakeChart(kit, "Chart", table, {4.7f, 0.15f, -0.01f}, 5.8f, 2.3f, order, true, "labelChartNoDeals");
    // There is one colour for each of the four seats, as there is one legend text for each in the
    // loop below. The legend is centred under the chart: 4.7 + (seat - 1.5) * 1.5 gives x = 2.45,
    // 3.95, 5.45 and 6.95.
    chart.colours = SeatColours;
    kit.TranslatedText("ChartSteps", &table, {4.7f, -1.2f, -0.01f}, "labelChartDeals", order,
                       TextStyleOf(0.22f, Palette::Muted));
    // The legend: the seats' names in their colours.
    for (int seat = 0; seat < 4; ++seat)
        chart.legend.emplace_back(&kit.LiteralText("Legend" + std::to_string(seat), &table,
                                                   {4.7f + (float(seat) - 1.5f) * 1.5f, -1.6f, -0.01f}, "", order,
                                                   TextStyleOf(0.22f, Palette::Cream, true)));
    auto& view = chart.gameObject().AddComponent<VantelViews::GameOverProgress>();
    view.chart = &chart;
    chart.gameObject().AddComponent<VantelBridge::UniversalAssigner>(Events::OnGameOverChart, "", "");
}

void AddRecordsProgress(SceneKit& kit, Engine::GameObject& screen) {
    // Both markers take x and z from this one place and differ just in y, so the way between them
    // is straight up or down.
    const Vector3 panelAt{2.6f, 0.1f, -0.06f};
    Engine::GameObject& hide = kit.Marker("ProgressHidden", &screen, {panelAt.x, HiddenY + 40, panelAt.z});
    Engine::GameObject& show = kit.Marker("ProgressShown", &screen, panelAt);
    // The panel starts at the hidden marker. Its local position can be taken over as it is because
    // panel and markers have the same parent.
    Engine::GameObject& panel = kit.Object(Names::RecordsProgress, &screen, hide.transform().localPosition);
    const int order = OrderScreens + 3;
    kit.Picture("Panel", &panel, {0, 0, 0.01f}, GameArt::Panel(9.0f, 7.6f), OrderScreens + 2);
    kit.TranslatedText("Caption", &panel, {0, 3.05f, 0}, "labelProgress", order,
                       TextStyleOf(0.42f, Palette::Gold, true));

    kit.TranslatedText("AccountCaption", &panel, {0, 2.45f, 0}, "labelChartAccount", order,
                       TextStyleOf(0.26f, Palette::Muted, true));
    // The chart stands 0.45 right of the panel's middle to leave room for its values: its left
    // edge is at 0.45 - 3.5 = -3.05 and the numbers end at -3.17, while the panel begins at -4.5.
    VantelViews::ProgressChart& account =
        MakeChart(kit, "AccountChart", panel, {0.45f, 0.95f, -0.01f}, 7.0f, 2.2f, order, true, "labelChartNoGames");
    account.colours = {Palette::Gold};
    kit.TranslatedText("AccountSteps", &panel, {0.45f, -0.35f, -0.01f}, "labelChartGames", order,
                       TextStyleOf(0.22f, Palette::Muted));

    kit.TranslatedText("ShareCaption", &panel, {0, -0.95f, 0}, "labelChartDealsWon", order,
                       TextStyleOf(0.26f, Palette::Muted, true));
    // The narrower chart leaves its left side to the bar labels. They end at 1.2 - 2.95 = -1.75 in
    // the panel, which gives them 2.75 units from the panel's edge at -4.5.
    VantelViews::ProgressChart& share =
        MakeChart(kit, "ShareChart", panel, {1.2f, -1.8f, -0.01f}, 5.6f, 1.1f, order, false, "labelChartNoGames");
    // Two colours, two bar labels and two entries in `view.variants` below belong together;
    // another variant needs its entry in all three.
    share.colours = {Palette::Gold, {0.55f, 0.78f, 1.0f, 1}};
    for (int i = 0; i < 2; ++i)
        share.barLabels.emplace_back(&kit.LiteralText(
            "Bar" + std::to_string(i), &share.gameObject(), {-2.95f, 0, -0.01f}, "", order + 1,
            TextStyleOf(0.24f, Palette::Cream, true, Engine::TextAnchor::MiddleRight, Engine::TextAlignment::Right)));

    VantelMotion::ZoltSimpleButton& close = kit.Button("progress_close", &panel, {0, -3.0f, -0.02f}, "labelClose", 3.2f,
                                                       0.85f, GameArt::ButtonStyle::Secondary, OrderScreens + 4, 0.32f);
    auto& view = panel.AddComponent<VantelViews::RecordsProgress>();
    view.positionHide = &hide;
    view.positionShow = &show;
    view.accountChart = &account;
    view.shareChart = &share;
    view.variants = {{7, "labelSeven"}, {9, "labelNine"}};
    view.buttonClose = &close;
    panel.AddComponent<VantelBridge::UniversalAssigner>(Events::OnRecordsProgressShow, Events::OnRecordsProgressHide,
                                                        "");
}

}  // namespace VantelGame::SceneParts
