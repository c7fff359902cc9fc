// The game's states are registered with the controller here (filled in as the
// states land).
namespace Logic::Vantel {
} // namespace Logic::Vantel
