#pragma once
// CameraFit: keeps the table's width on screen. The camera shows at least
// `minHeight` world units from bottom to top and at least `minWidth` across:
// on screens narrower than 16:9 (4:3 tablets) it shows more height instead of
// cutting off the side seats; wider screens simply show more felt at the
// sides. The pieces anchored to an edge follow the visible area.

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Device.h"

class CameraFit : public Engine::Component {
public:
    ENGINE_COMPONENT(CameraFit)

    float minHeight = 10.0f;
    float minWidth = 17.75f;  // a little under 16:9 (17.78), so 16:9 screens keep the size exactly

    void Awake() override { Fit(); }
    void Update(float) override { Fit(); }

    // Half the visible height for a screen of `aspect` (width / height).
    static float SizeFor(float aspect, float minHeight, float minWidth) {
        if (aspect <= 0) return minHeight * 0.5f;
        return std::max(minHeight, minWidth / aspect) * 0.5f;
    }

private:
    void Fit() {
        auto* camera = GetComponent<Engine::Camera>();
        if (camera == nullptr || Engine::Screen::Height() <= 0) return;
        const float aspect = float(Engine::Screen::Width()) / float(Engine::Screen::Height());
        const float size = SizeFor(aspect, minHeight, minWidth);
        if (camera->orthographicSize != size) camera->orthographicSize = size;
    }
};
