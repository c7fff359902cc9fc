/*
 * Holds the leaderboard page and its script as two constant texts. The HTML arrives with an empty
 * table and the state "loading"; its script tag then fetches /leaderboard.js, which requests
 * /api/top and fills the rows. The two texts depend on each other through the element ids "rows"
 * and "status" and the class names that the style sheet uses, so a rename in one must be made in
 * the other.
 */
#include "server/LeaderboardPage.h"

namespace VantelServer {

const std::string& LeaderboardHtml() {
    // The script tag stands after the table and the status line because the script looks both up
    // as soon as it runs. data-state on the body starts as "loading" and becomes "ready" or
    // "error" once the request has ended.
    static const std::string page = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Vantel - best players</title>
<style>
  :root { color-scheme: dark; }
  body { margin: 0; font-family: system-ui, sans-serif; background: #0d3b2a; color: #f4f1e6; }
  main { max-width: 32rem; margin: 0 auto; padding: 1rem; }
  h1 { font-size: 1.6rem; margin: 0.5rem 0 1rem; text-align: center; }
  table { width: 100%; border-collapse: collapse; font-size: 1.15rem; }
  th, td { padding: 0.6rem 0.5rem; border-bottom: 1px solid #2d6b50; }
  th { text-align: left; font-size: 0.9rem; text-transform: uppercase; color: #b9d8c7; }
  td.rank, th.rank { width: 3.5rem; text-align: right; }
  td.score, th.score { text-align: right; font-variant-numeric: tabular-nums; }
  td.name { overflow-wrap: anywhere; }
  tr.me td { background: #f2c14e; color: #1d1d1d; font-weight: bold; }
  tr.gap td { text-align: center; color: #b9d8c7; border-bottom: none; }
  #status { text-align: center; color: #b9d8c7; min-height: 1.5rem; }
</style>
</head>
<body data-state="loading">
<main>
  <h1>Best players</h1>
  <table>
    <thead><tr><th class="rank">#</th><th>Player</th><th class="score">Score</th></tr></thead>
    <tbody id="rows"></tbody>
  </table>
  <p id="status">Loading...</p>
</main>
<script src="/leaderboard.js"></script>
</body>
</html>
)html";
    return page;
}

// With a player in the URL the script asks for that player too; a 400 or 404 makes it load once
// more without one, and that second call cannot repeat the fallback. An empty "?player=" counts as
// none. Rank 0 stands for a player without a score. If the table holds ranks 1 to 10 and the
// player has rank 42, a "..." row and then row 42 are added below; with rank 7, that row is
// highlighted in place instead.
const std::string& LeaderboardScript() {
    // Names are put in with textContent, never as markup.
    static const std::string script = R"js('use strict';
(function () {
  var player = new URLSearchParams(window.location.search).get('player');
  var rows = document.getElementById('rows');
  var status = document.getElementById('status');

  function addRow(rank, name, score, className) {
    var tr = document.createElement('tr');
    if (className) { tr.className = className; }
    [[rank, 'rank'], [name, 'name'], [score, 'score']].forEach(function (cell) {
      var td = document.createElement('td');
      td.className = cell[1];
      td.textContent = String(cell[0]);
      tr.appendChild(td);
    });
    rows.appendChild(tr);
  }

  function show(data, asked) {
    rows.textContent = '';
    var own = data.player || { rank: 0 };
    var ownShown = false;
    data.top.forEach(function (entry) {
      var mine = asked && own.rank > 0 && entry.rank === own.rank;
      ownShown = ownShown || mine;
      addRow(entry.rank, entry.username, entry.score, mine ? 'me' : '');
    });
    if (asked && own.rank > 0 && !ownShown) {
      addRow('', '...', '', 'gap');
      addRow(own.rank, own.username, own.score, 'me');
    }
    if (data.top.length === 0) {
      status.textContent = 'No scores yet.';
    } else if (asked && own.rank === 0) {
      status.textContent = 'You have no score yet.';
    } else {
      status.textContent = '';
    }
    document.body.setAttribute('data-state', 'ready');
  }

  function load(withPlayer) {
    var url = '/api/top' + (withPlayer ? '?player=' + encodeURIComponent(player) : '');
    fetch(url, { cache: 'no-store' }).then(function (response) {
      if (withPlayer && (response.status === 404 || response.status === 400)) {
        return load(false);  // an unknown id still shows the table
      }
      if (!response.ok) { throw new Error('HTTP ' + response.status); }
      return response.json().then(function (data) { show(data, withPlayer); });
    }).catch(function (error) {
      status.textContent = 'The table is not available (' + error.message + ').';
      document.body.setAttribute('data-state', 'error');
    });
  }

  load(Boolean(player));
})();
)js";
    return script;
}

}  // namespace VantelServer
