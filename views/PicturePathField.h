#pragma once
// PicturePathField: a row of the settings where the player types the path of an image file
// to make it the player's picture (a desktop), or, with `picker` set, opens the browser's
// file picker, whose choice arrives as a file drop (a browser build). A click of `button` opens the engine's text
// entry with the path last typed; the field follows what is typed. Enter tries the path (see
// PictureDrop::SetPicture: a file that is not a readable picture changes nothing, and the
// message box says why); Escape leaves everything as it was. The field shows the localised
// textPicturePath (textPictureChoose with a picker) while nothing is being typed, and the end of a long path while it
// is typed.
//
// The scene sets: button (the tap area), field (its text), message (the box that tells the
// outcome).

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TextMesh.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class SmallMessage;

class PicturePathField : public Engine::Component {
public:
    ENGINE_COMPONENT(PicturePathField)

    PicturePathField() = default;
    // A clone keeps the scene's links, not an open entry.
    PicturePathField(const PicturePathField& other)
        : Engine::Component(other),
          button(other.button),
          field(other.field),
          message(other.message),
          shownCharacters(other.shownCharacters),
          picker(other.picker) {}

    Engine::Ref<VantelMotion::ZoltSimpleButton> button;
    Engine::Ref<Engine::TextMesh> field;
    Engine::Ref<SmallMessage> message;
    std::size_t shownCharacters = 36;  // a longer path shows its end
    bool picker = false;               // a click opens the file picker instead of the text entry

    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // Opens the text entry (a second click replaces the open one).
    void Edit();
    // The path last tried ("" before the first).
    const std::string& LastPath() const { return lastPath; }

private:
    Engine::Routine Watch(std::shared_ptr<Engine::TextEntry> entry);
    void ShowText(const std::string& text);
    bool typing = false;

    std::shared_ptr<Engine::TextEntry> entry;
    Engine::RoutineId watch = 0;
    std::string lastPath;
    ScreenLinks links;
};

}  // namespace VantelViews
