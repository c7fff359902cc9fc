#pragma once
// The public leaderboard page served at "/": plain HTML and a small script
// that reads /api/top and highlights the player given as "?player=<id>".

#include <string>

namespace VantelServer {

const std::string& LeaderboardHtml();
const std::string& LeaderboardScript();

}  // namespace VantelServer
