// The web game in headless Chromium, as a player meets it: the page loads to
// the lobby, a deal is played by taps to its payout, a reload in the middle
// of a deal finds the same stored table, a picture chosen with the file picker
// is stored and shown (and a file that is no picture refused), and (with a score server) a name is
// published to the server's table.
//
//   node browser-e2e.js WEB_DIR ARTIFACT_DIR [SCORE_SERVER_URL]
//
// WEB_DIR holds index.html and the game's files; they are served from a
// local address. With SCORE_SERVER_URL, the page is loaded from that server
// instead (it serves the game beside its API). Exits 0 when every check
// holds; prints one line per check.
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [webDir, artifactDir, scoreServer] = process.argv.slice(2);
if (!webDir || !artifactDir) {
  console.error('usage: node browser-e2e.js WEB_DIR ARTIFACT_DIR [SCORE_SERVER_URL]');
  process.exit(2);
}
fs.mkdirSync(artifactDir, {recursive: true});
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const W = 1280, H = 720;

// ---- a static server for the game's files ----
const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png'};
function serveFiles(root) {
  const server = http.createServer((req, res) => {
    const name = path.basename(new URL(req.url, 'http://x').pathname) || 'index.html';
    const file = path.join(root, name);
    if (!fs.existsSync(file) || !types[path.extname(name)]) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {'Content-Type': types[path.extname(name)], 'Cache-Control': 'no-cache'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no Chromium found on PATH (set CHROMIUM to its path)');
}

// ---- reading the picture: one pixel of a screenshot ----
function pngPixel(png) {
  // A 1x1 PNG: whatever its row filter, the first row's only pixel is stored as is.
  let offset = 8, data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset), type = png.toString('ascii', offset + 4, offset + 8);
    if (type === 'IDAT') data.push(png.subarray(offset + 8, offset + 8 + length));
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  return {r: raw[1], g: raw[2], b: raw[3]};
}
async function pixel(page, x, y) {
  return pngPixel(await page.screenshot({clip: {x, y, width: 1, height: 1}, type: 'png'}));
}
// The lobby's first button is the one gold button of the menu.
async function lobbyShown(page) {
  const p = await pixel(page, 935, 160);
  return p.r > 200 && p.g > 160 && p.b < 120;
}
async function waitFor(what, check, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await check()) return;
    await sleep(100);
  }
  throw new Error('timed out waiting for ' + what);
}

// ---- a whole screenshot's pixels (8-bit RGB or RGBA, any row filter) ----
function pngPixels(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20), channels = png[25] === 6 ? 4 : 3;
  let offset = 8, data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset), type = png.toString('ascii', offset + 4, offset + 8);
    if (type === 'IDAT') data.push(png.subarray(offset + 8, offset + 8 + length));
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; i++) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= channels ? out[y * stride + i - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + i] : 0;
      const c = y > 0 && i >= channels ? out[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[y * stride + i] = (x + predicted) & 255;
    }
  }
  return {width, height, channels, data: out};
}
// How many pixels of the page are close to a colour.
async function countColour(page, {r, g, b}) {
  const shot = pngPixels(await page.screenshot({type: 'png'}));
  let n = 0;
  for (let i = 0; i < shot.data.length; i += shot.channels)
    if (Math.abs(shot.data[i] - r) < 24 && Math.abs(shot.data[i + 1] - g) < 24 && Math.abs(shot.data[i + 2] - b) < 24) n++;
  return n;
}

// ---- what the game has stored ----
async function stored(page, key) {
  return page.evaluate(k => {
    const p = Module.ccall('vantel_web_stored_text', 'number', ['string'], [k]);
    const text = UTF8ToString(p);
    Module._free(p);
    return text;
  }, key);
}
function parseRound(text) {
  if (!text) return null;
  const s = text.split('#');
  const counts = s[0].split(',').map(Number);
  return {text, deal: counts[2], bank: counts[5], hands: s[3].split('|').map(h => h.split(',').filter(Boolean)),
          credits: s[5].split('|').map(p => Number(p.split(',')[0]))};
}

async function tapHand(page) {
  // The player's hand lies along the bottom edge; a tap on a dimmed card or
  // out of turn does nothing, a tap on a bright card plays it.
  for (let x = 180; x <= 1100; x += 36) {
    await page.touchscreen.tap(x, 655);
    await sleep(25);
  }
}

async function main() {
  const files = scoreServer ? null : await serveFiles(webDir);
  const base = scoreServer ? scoreServer.replace(/\/$/, '') + '/play/' : `http://127.0.0.1:${files.address().port}/`;
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'vantel-chromium-'));
  const browser = await puppeteer.launch({executablePath: findChromium(), args, userDataDir: profile});
  const problems = [];
  let failed = false;
  const check = async (name, body) => {
    const started = Date.now();
    try {
      await body();
      console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failed = true;
      console.log(`FAIL ${name}: ${error.message}`);
    }
  };
  try {
    const page = await browser.newPage();
    await page.setViewport({width: W, height: H, hasTouch: true});
    page.on('pageerror', e => problems.push(e.message));
    page.on('console', m => { if (/\[error\]/i.test(m.text())) problems.push(m.text()); });

    await check('the page loads to the lobby', async () => {
      const opened = Date.now();
      await page.goto(base + 'index.html', {waitUntil: 'load'});
      await waitFor('the lobby', () => lobbyShown(page), 30000);
      console.log(`     lobby's first frame ${Date.now() - opened} ms after the page was opened`);
      await page.screenshot({path: path.join(artifactDir, 'web-lobby.png')});
    });

    let before = null, playedDeal = -1;
    await check('a deal played by taps reaches its payout', async () => {
      await sleep(800);                                 // the curtain lifts
      await page.touchscreen.tap(935, 172);             // New game
      await sleep(1200);
      await page.screenshot({path: path.join(artifactDir, 'web-choose.png')});
      await page.touchscreen.tap(423, 345);             // Seven
      // The new game is stored at once (stake paid, nothing dealt yet); the
      // deal has begun once every seat holds cards.
      const dealt = round => round !== null && round.hands.length === 4 && round.hands.every(h => h.length > 0);
      // (When the player holds the opening card, the deal is stored again
      // only once the player has laid it: keep tapping.)
      await waitFor('the dealt cards', async () => {
        if (dealt(parseRound(await stored(page, 'sync_game')))) return true;
        await tapHand(page);
        return false;
      }, 30000);
      const start = parseRound(await stored(page, 'sync_game'));
      const frames = await page.evaluate(() => new Promise(resolve => {
        let n = 0; const t0 = performance.now();
        (function count() { n++; if (performance.now() - t0 < 2000) requestAnimationFrame(count); else resolve(n / 2); })();
      }));
      console.log(`     ${frames.toFixed(0)} frames/s during the deal`);
      const memory = await page.evaluate(() => ({wasm: HEAP8.buffer.byteLength}));
      const metrics = await page.metrics();
      console.log(`     memory: ${(memory.wasm / 1048576).toFixed(1)} MB of WebAssembly memory, ` +
                  `${(metrics.JSHeapUsedSize / 1048576).toFixed(1)} MB of JavaScript heap`);
      const end = Date.now() + 240000;
      let round = start;
      while (Date.now() < end) {
        round = parseRound(await stored(page, 'sync_game')) || round;
        if (round.deal !== start.deal || round.hands.some(h => h.length === 0)) break;
        if (!before && round.hands[0].length <= 10) before = round;  // a table in the middle of the deal
        await tapHand(page);
      }
      await page.screenshot({path: path.join(artifactDir, 'web-payout.png')});
      assert(round.deal !== start.deal || round.hands.some(h => h.length === 0), 'the deal did not end within 4 minutes');
      assert(before, 'the deal never reached its middle');
      playedDeal = start.deal;
      console.log(`     deal ${start.deal} ended; credits ${round.credits.join(', ')}, bank ${round.bank}`);
      const total = round.credits.reduce((a, b) => a + b, 0) + round.bank;
      assert.strictEqual(total, 2000, 'the seats and the bank hold the 2000 credits of four stakes');
    });

    await check('a reload in the middle of a deal finds the same table', async () => {
      // "Deal over": its button starts the next deal, which is under way
      // once its cards are dealt; play a few of them, then reload.
      await sleep(1500);
      await page.touchscreen.tap(640, 395);
      const dealt = round => round !== null && round.hands.every(h => h.length > 0);
      await waitFor('the next deal', async () => {
        const now = parseRound(await stored(page, 'sync_game'));
        if (dealt(now) && now.deal !== playedDeal) return true;
        await tapHand(page);
        return false;
      }, 30000);
      const first = parseRound(await stored(page, 'sync_game'));
      for (let i = 0; i < 20; i++) {
        const now = parseRound(await stored(page, 'sync_game'));
        if (now.hands[0].length < first.hands[0].length - 1) break;
        await tapHand(page);
      }
      await sleep(300);
      const mid = parseRound(await stored(page, 'sync_game'));
      assert(mid.hands.every(h => h.length > 0), 'the deal ended before the reload');
      await page.reload({waitUntil: 'load'});
      await waitFor('the lobby after the reload', () => lobbyShown(page), 30000);
      const after = parseRound(await stored(page, 'sync_game'));
      assert(after, 'nothing was stored after the reload');
      assert.strictEqual(after.text, mid.text, 'the stored round differs after the reload');
      await page.screenshot({path: path.join(artifactDir, 'web-after-reload.png')});
    });

    await check('a picture chosen with the file picker is stored, kept over a reload and shown', async () => {
      // A small magenta PNG (a colour nothing else on the screens has) made by the browser,
      // and a text file named like a picture.
      const magenta = {r: 255, g: 0, b: 255};
      const pngData = await page.evaluate(() => {
        const c = document.createElement('canvas');
        c.width = 64; c.height = 48;
        const g = c.getContext('2d');
        g.fillStyle = '#ff00ff';
        g.fillRect(0, 0, 64, 48);
        return c.toDataURL('image/png').split(',')[1];
      });
      const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'vantel-picture-'));
      const pictureFile = path.join(folder, 'me.png'), notesFile = path.join(folder, 'notes.png');
      fs.writeFileSync(pictureFile, Buffer.from(pngData, 'base64'));
      fs.writeFileSync(notesFile, 'not a picture');
      const warnings = [];
      page.on('console', m => { if (/\[warning\]/i.test(m.text())) warnings.push(m.text()); });
      const storedPicture = () => page.evaluate(() => {
        const found = FS.analyzePath('/data/myava.jpg');
        return found.exists ? Array.from(FS.readFile('/data/myava.jpg')).join(',') : '';
      });
      const choose = async file => {
        const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 5000}),
                                             page.touchscreen.tap(927, 520)]);  // the "Your picture" row
        assert(!chooser.isMultiple(), 'one picture is chosen');
        await chooser.accept([file]);
      };
      try {
        assert.strictEqual(await storedPicture(), '', 'no picture is stored before one is chosen');
        await page.keyboard.press('s');                 // Settings
        await sleep(1200);
        await choose(pictureFile);
        await waitFor('the stored picture', async () => (await storedPicture()) !== '', 10000);
        const stored = await storedPicture();
        await sleep(600);
        await page.screenshot({path: path.join(artifactDir, 'web-picture-chosen.png')});

        await page.touchscreen.tap(1078, 56);           // the notice's OK
        await sleep(600);
        await choose(notesFile);
        await waitFor('the refusal', async () => warnings.some(w => /picture was not set/.test(w)), 10000);
        await sleep(600);
        await page.screenshot({path: path.join(artifactDir, 'web-picture-refused.png')});
        assert.strictEqual(await storedPicture(), stored, 'a file that is no picture leaves the stored one as it was');

        await sleep(1000);                              // the write-back to the page's storage
        await page.reload({waitUntil: 'load'});
        await waitFor('the lobby after the reload', () => lobbyShown(page), 30000);
        assert.strictEqual(await storedPicture(), stored, 'the picture is kept over a reload');
        await sleep(800);
        await page.keyboard.press('r');                 // Records
        await sleep(1500);
        await page.screenshot({path: path.join(artifactDir, 'web-picture-records.png')});
        const shown = await countColour(page, magenta);
        console.log(`     ${shown} pixels of the chosen picture on the records screen`);
        assert(shown > 400, 'the records screen shows the chosen picture');
        await page.keyboard.press('Escape');
        await sleep(800);
      } finally {
        fs.rmSync(folder, {recursive: true, force: true});
      }
    });

    if (scoreServer) {
      await check('a name and the score of a whole game reach the server\'s table', async () => {
        // The records screen asks for a name on the first visit; the name is
        // the player's consent to publish. Then the autopilot plays a game
        // to its end, which sends the score.
        await page.goto(base + 'index.html', {waitUntil: 'load'});
        await waitFor('the lobby', () => lobbyShown(page), 30000);
        await sleep(800);
        // By its key: the lobby's buttons move while a game is stored.
        await page.keyboard.press('r');                 // Records
        await sleep(1500);
        await page.screenshot({path: path.join(artifactDir, 'web-records-name.png')});
        await page.touchscreen.tap(827, 338);            // the name field
        await sleep(400);
        await page.keyboard.type('WebPlayer7', {delay: 40});
        await page.keyboard.press('Enter');
        await waitFor('the stored name', async () => (await stored(page, 'my_name')) === 'WebPlayer7', 10000);
        await page.goto(base + 'index.html?autoplay', {waitUntil: 'load'});
        let row = null;
        await waitFor('the player in the server\'s table', async () => {
          const top = await (await fetch(scoreServer.replace(/\/$/, '') + '/api/top?count=100')).json();
          row = (top.top || []).find(r => r.username === 'WebPlayer7');
          return !!row;
        }, 600000);
        await page.screenshot({path: path.join(artifactDir, 'web-after-game.png')});
        console.log(`     the server ranks WebPlayer7 with ${row.score} credits`);
        assert(Number.isInteger(row.score), 'the score is a whole number');
      });
    }

    await check('the page shows no error', async () => {
      assert.deepStrictEqual(problems, []);
    });
  } finally {
    await browser.close();
    if (files) files.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  process.exit(failed ? 1 : 0);
}

main().catch(error => { console.error(error); process.exit(1); });
