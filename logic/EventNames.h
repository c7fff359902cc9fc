#pragma once
// The names of the global events the states raise (and the component results
// that share them) and of the answers that come back to the active state:
// every name the game uses, written once. A misspelt constant does not compile;
// a misspelt text reached no one.

namespace Events {

inline constexpr const char* OnAccountHide = "on_account_hide";
inline constexpr const char* OnAccountShow = "on_account_show";
inline constexpr const char* OnAdmobLoad = "on_admob_load";
inline constexpr const char* OnAdmobShow = "on_admob_show";
inline constexpr const char* OnAvatarHide = "on_avatar_hide";
inline constexpr const char* OnBalanceChanged = "on_balance_changed";
inline constexpr const char* OnBank = "on_bank";
inline constexpr const char* OnButton = "on_button";
inline constexpr const char* OnButtonCard = "on_button_card";
inline constexpr const char* OnButtonEnable = "on_button_enable";
inline constexpr const char* OnCurtainBackSet = "on_curtain_back_set";
inline constexpr const char* OnCurtainFastHide = "on_curtain_fast_hide";
inline constexpr const char* OnCurtainFastShow = "on_curtain_fast_show";
inline constexpr const char* OnCurtainForeSet = "on_curtain_fore_set";
inline constexpr const char* OnDeckInit = "on_deck_init";
inline constexpr const char* OnDeckPull = "on_deck_pull";
inline constexpr const char* OnDeckSync = "on_deck_sync";
inline constexpr const char* OnFieldAdd = "on_field_add";
inline constexpr const char* OnFieldInit = "on_field_init";
inline constexpr const char* OnFieldSync = "on_field_sync";
inline constexpr const char* OnGameBgChanged = "on_game_bg_changed";
inline constexpr const char* OnGameBoardChanged = "on_game_board_changed";
inline constexpr const char* OnGameEnd = "on_game_end";
inline constexpr const char* OnGameMenuHide = "on_game_menu_hide";
inline constexpr const char* OnGameMenuMoves = "on_game_menu_moves";
inline constexpr const char* OnGameMenuMusic = "on_game_menu_music";
inline constexpr const char* OnGameMenuShow = "on_game_menu_show";
inline constexpr const char* OnGameOverHide = "on_game_over_hide";
inline constexpr const char* OnGameOverShow = "on_game_over_show";
// [game progress, the seats' names]: the chart of the game just played.
inline constexpr const char* OnGameOverChart = "on_game_over_chart";
inline constexpr const char* OnGameStart = "on_game_start";
inline constexpr const char* OnHintHide = "on_hint_hide";
inline constexpr const char* OnHintShow = "on_hint_show";
inline constexpr const char* OnLobbyContinue = "on_lobby_continue";
inline constexpr const char* OnLobbyHide = "on_lobby_hide";
inline constexpr const char* OnLobbySetEnable = "on_lobby_set_enable";
inline constexpr const char* OnLobbyShow = "on_lobby_show";
inline constexpr const char* OnMessageHide = "on_message_hide";
inline constexpr const char* OnMessageShow = "on_message_show";
inline constexpr const char* OnPlayerInfo = "on_player_info";
inline constexpr const char* OnPlayerInit = "on_player_init";
inline constexpr const char* OnPlayerName = "on_player_name";
inline constexpr const char* OnPlayerPull = "on_player_pull";
inline constexpr const char* OnPlayerPush = "on_player_push";
inline constexpr const char* OnPlayerReverseCard = "on_player_reverse_card";
inline constexpr const char* OnPlayerShow = "on_player_show";
inline constexpr const char* OnPlayerSort = "on_player_sort";
inline constexpr const char* OnPlayerSync = "on_player_sync";
inline constexpr const char* OnPlayersCount = "on_players_count";
inline constexpr const char* OnRecordLoading = "on_record_loading";
inline constexpr const char* OnRecordsEditHide = "on_records_edit_hide";
inline constexpr const char* OnRecordsEditShow = "on_records_edit_show";
inline constexpr const char* OnRecordsGettop = "on_records_gettop";
inline constexpr const char* OnRecordsGlobal = "on_records_global";
inline constexpr const char* OnRecordsHide = "on_records_hide";
inline constexpr const char* OnRecordsLocal = "on_records_local";
inline constexpr const char* OnRecordsShow = "on_records_show";
inline constexpr const char* OnRecordsVerified = "on_records_verified";
// [progress history]: the progress charts in the records screen's panel place; and away again.
inline constexpr const char* OnRecordsProgressShow = "on_records_progress_show";
inline constexpr const char* OnRecordsProgressHide = "on_records_progress_hide";
inline constexpr const char* OnReset = "on_reset";
inline constexpr const char* OnRpcGetTop = "on_rpc_get_top";
inline constexpr const char* OnRpcSetName = "on_rpc_set_name";
inline constexpr const char* OnRpcGetPlayer = "on_rpc_get_player";
inline constexpr const char* OnRpcSendGames = "on_rpc_send_games";
inline constexpr const char* OnRulesHide = "on_rules_hide";
inline constexpr const char* OnRulesShow = "on_rules_show";
inline constexpr const char* OnSelectBone = "on_select_bone";
inline constexpr const char* OnSelectHide = "on_select_hide";
inline constexpr const char* OnSelectReset = "on_select_reset";
inline constexpr const char* OnSelectShow = "on_select_show";
// The chooser marks the variant of the stored game ([variant], "" for none), and asks
// before a new game ends it ([variant] asked about, "" when it no longer asks).
inline constexpr const char* OnSelectStored = "on_select_stored";
inline constexpr const char* OnSelectAsk = "on_select_ask";
inline constexpr const char* OnSettingsHide = "on_settings_hide";
inline constexpr const char* OnSettingsLanguage = "on_settings_language";  // [choice]: the texts' language changed
inline constexpr const char* OnSettingsRefresh = "on_settings_refresh";
inline constexpr const char* OnSettingsShow = "on_settings_show";
inline constexpr const char* OnSocket = "on_socket";
inline constexpr const char* OnSocketQueue = "on_socket_queue";
inline constexpr const char* OnTheme = "on_theme";
inline constexpr const char* OnTimerHide = "on_timer_hide";
inline constexpr const char* OnTopScoreHide = "on_top_score_hide";
inline constexpr const char* OnTopScoreSet = "on_top_score_set";
inline constexpr const char* OnTopScoreShow = "on_top_score_show";
inline constexpr const char* OnWaitFrame = "on_wait_frame";
inline constexpr const char* OnWaitPause = "on_wait_pause";
inline constexpr const char* OnPace = "on_pace";

// Raised by the states, served by no view of this game: the scene may bind
// one to a view's Show or Hide through a universal assigner; until then they
// change nothing, and reaching no one is no fault.
inline constexpr const char* NoViewServes[] = {
    OnLobbySetEnable, OnButtonEnable,  OnAdmobLoad,     OnAdmobShow,
    OnRecordLoading,  OnRecordsGettop, OnRecordsGlobal, OnBalanceChanged,
};

}  // namespace Events

// Answers reach the active state as the first element of its input: "end_"
// for the end of an animation or a wait, "response_" for the score service,
// "menu_button" for the in-game menu.
namespace Answers {

// A pressed button reaches the state as ["button", its name, ...]; the
// records screen also names its button results so.
inline constexpr const char* Button = "button";
inline constexpr const char* EndBacktoLobby = "end_backto_lobby";
inline constexpr const char* EndBankChange = "end_bank_change";
inline constexpr const char* EndCurtain = "end_curtain";
inline constexpr const char* EndCurtainPrefix = "end_curtain_";
inline constexpr const char* EndCurtainBack = "end_curtain_back";
inline constexpr const char* EndCurtainClose = "end_curtain_close";
inline constexpr const char* EndCurtainEnd = "end_curtain_end";
inline constexpr const char* EndCurtainEnter = "end_curtain_enter";
inline constexpr const char* EndCurtainEscape = "end_curtain_escape";
inline constexpr const char* EndCurtainExit = "end_curtain_exit";
inline constexpr const char* EndCurtainFreshGame = "end_curtain_fresh_game";
inline constexpr const char* EndCurtainHelp = "end_curtain_help";
inline constexpr const char* EndCurtainNewGame = "end_curtain_new_game";
inline constexpr const char* EndCurtainNine = "end_curtain_nine";
inline constexpr const char* EndCurtainOptions = "end_curtain_options";
inline constexpr const char* EndCurtainRecords = "end_curtain_records";
inline constexpr const char* EndCurtainRules = "end_curtain_rules";
inline constexpr const char* EndCurtainSettings = "end_curtain_settings";
inline constexpr const char* EndCurtainSeven = "end_curtain_seven";
inline constexpr const char* EndCurtainStart = "end_curtain_start";
inline constexpr const char* EndDeckInit = "end_deck_init";
inline constexpr const char* EndDeckPull = "end_deck_pull";
inline constexpr const char* EndDeckSync = "end_deck_sync";
inline constexpr const char* EndExit = "end_exit";
inline constexpr const char* EndFieldAdd = "end_field_add";
inline constexpr const char* EndFieldClick = "end_field_click";
inline constexpr const char* EndInLobby = "end_in_lobby";
inline constexpr const char* EndMenuClose = "end_menu_close";
inline constexpr const char* EndMessageClose = "end_message_close";
inline constexpr const char* EndMusic = "end_music";
inline constexpr const char* EndPause = "end_pause";
inline constexpr const char* EndPlayerInit = "end_player_init";
inline constexpr const char* EndPlayerPull = "end_player_pull";
inline constexpr const char* EndPlayerPush = "end_player_push";
inline constexpr const char* EndRecordsName = "end_records_name";
inline constexpr const char* EndRestart = "end_restart";
inline constexpr const char* EndTimer = "end_timer";
inline constexpr const char* EndWaitBeforeRun = "end_wait_before_run";
inline constexpr const char* EndWaitFrame = "end_wait_frame";
inline constexpr const char* EndWaitPause = "end_wait_pause";
inline constexpr const char* EndWaitSkip = "end_wait_skip";
inline constexpr const char* MenuButton = "menu_button";
inline constexpr const char* ResponseFail = "response_fail";
inline constexpr const char* ResponseInit = "response_init";
inline constexpr const char* ResponseOk = "response_ok";
inline constexpr const char* ResponseGame = "response_game";
inline constexpr const char* ResponsePlayer = "response_player";

}  // namespace Answers
