// Saves the game's icon as PNG files at the sizes desktops ask for:
//     vantel-icon OUTPUT_DIR
// writes OUTPUT_DIR/vantel-256.png and OUTPUT_DIR/vantel-64.png.

#include <cstdio>
#include <exception>
#include <string>

#include "app/game/GameIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    try {
        VantelGame::GameIcon(256).SavePng(dir + "/vantel-256.png");
        VantelGame::GameIcon(64).SavePng(dir + "/vantel-64.png");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
