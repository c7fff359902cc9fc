#pragma once
// The messages exchanged with the outside score service: global events out,
// the first elements of its answers in, and the members of its replies.

#include "logic/EventNames.h"

namespace ScoreMessages {

// Out (global events).
inline constexpr const char* OnSocketQueue = Events::OnSocketQueue;    // (bool on)
inline constexpr const char* OnSocket = Events::OnSocket;              // ("hard_bit", bool) or ("init")
inline constexpr const char* OnRpcSetName = Events::OnRpcSetName;      // (text name)
inline constexpr const char* OnRpcGetTop = Events::OnRpcGetTop;        // ()
inline constexpr const char* OnRpcSendGames = Events::OnRpcSendGames;  // ()
inline constexpr const char* OnRpcGetPlayer = Events::OnRpcGetPlayer;  // ()
inline constexpr const char* HardBit = "hard_bit";
inline constexpr const char* Init = "init";

// In (first element of the input; the second is the parsed JSON reply).
inline constexpr const char* ResponseOk = Answers::ResponseOk;
inline constexpr const char* InitOk = "init_ok";  // text form of the second element: connection ready
inline constexpr const char* ResponsePlayer = Answers::ResponsePlayer;  // the player's verified figures

// Reply members.
inline constexpr const char* Cmd = "cmd";
inline constexpr const char* SetUsername = "set_username";
inline constexpr const char* Username = "username";
inline constexpr const char* Top = "top";
inline constexpr const char* Player = "player";
inline constexpr const char* Rank = "rank";
inline constexpr const char* Score = "score";
inline constexpr const char* Credits = "credits";
inline constexpr const char* Games = "games";

}  // namespace ScoreMessages
