// The browser build played as a player on a phone would: headless Chromium with a 360 x 640
// touch screen at scale 2, the page served from a local server. It passes the splash, taps
// TAP TO PLAY and lets the squad run the first track, plays the first lesson by touch (buys the
// ranged unit, drags the melee one to the marked cell), looks for the bought unit on its cell in
// a screenshot, reloads the page and finds the army again, then buys once more, closes the tab
// and the browser at once and finds that purchase too when the page opens again; a second tab
// waits until the first is closed. Also: the page's fit on a phone and a desktop, and its messages when WebGL 2 or the game's files are
// missing.
//
//   node play.mjs WEB_BUILD_DIR OUT_DIR      (tools/web_test.sh runs it)
//
// Exits 0 when every check passed; prints one line per step and the figures it measured.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

const [webArg, outDir] = process.argv.slice(2);
if (!webArg || !outDir) {
  console.error('usage: node play.mjs WEB_BUILD_DIR OUT_DIR');
  process.exit(2);
}
const webDir = path.resolve(webArg);
fs.mkdirSync(outDir, { recursive: true });
const chromiumPath = process.env.ZG_CHROMIUM || '/usr/bin/chromium';
const figures = {};
let failures = 0;

function step(text) { console.log(`web-test: ${text}`); }
function check(ok, text) {
  if (ok) step(`ok: ${text}`);
  else { failures++; console.error(`web-test: FAILED: ${text}`); }
  return ok;
}

// ---- the local server -------------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
let missing = null;  // a file name the server answers 404 for (the failure checks)
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'zorblin.html';
  const file = path.join(webDir, path.normalize(name));
  if (!file.startsWith(webDir + path.sep) || (missing && name.endsWith(missing)) || !fs.existsSync(file)) {
    res.writeHead(404); res.end('not found'); return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise(done => server.listen(0, '127.0.0.1', done));
const url = `http://127.0.0.1:${server.address().port}/zorblin.html`;
step(`serving ${webDir} at ${url}`);

// ---- the browser ------------------------------------------------------------------------
// The browser's own autoplay rule stays: sound may start only from the player's touch.
const launchArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
if (process.getuid && process.getuid() === 0) launchArgs.push('--no-sandbox');
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zg-web-test-'));

async function openPhone() {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args: launchArgs, ...phone });
  return context;
}

// Opens the game in `page` and waits for its first frame; the log lines go to `log`.
async function load(page, log) {
  current = page;
  page.on('console', m => log.push(m.text()));
  page.on('pageerror', e => log.push(`pageerror: ${e.message}`));
  await page.goto(url);
  try {
    await page.waitForFunction(() => window.zgPage && (window.zgPage.firstFrameAt !== null || window.zgPage.failed),
                               null, { timeout: 60000 });
  } catch (e) {
    throw new Error(`no first frame within 60 s; the page's log:\n  ${log.slice(-10).join('\n  ')}`);
  }
  const failed = await page.evaluate(() => window.zgPage.failed);
  if (failed) throw new Error(`the page says: ${failed}`);
  return page.evaluate(() => window.zgPage.firstFrameAt);
}

// Canvas units (the game's UI canvas is 1080 wide and 1920 tall in portrait) to page pixels.
async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, page: innerWidth };
  });
}
function toPage(box, u, v) { return { x: box.x + u / 1080 * box.w, y: box.y + v / 1920 * box.h }; }
// The same point in a screenshot of the page (`box.page` is the page's width in CSS pixels).
function screenPixel(img, box, u, v) {
  const p = toPage(box, u, v), scale = img.width / box.page;
  return { x: Math.round(p.x * scale), y: Math.round(p.y * scale) };
}

async function tap(page, u, v) {
  const p = toPage(await canvasBox(page), u, v);
  await page.touchscreen.tap(p.x, p.y);
}

// A finger put down at one point, moved to another over a few frames and lifted.
async function drag(page, from, to) {
  const box = await canvasBox(page);
  const a = toPage(box, from[0], from[1]), b = toPage(box, to[0], to[1]);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: a.x, y: a.y, id: 1 }] });
  await page.waitForTimeout(120);
  for (let i = 1; i <= 10; ++i) {
    const t = i / 10;
    await cdp.send('Input.dispatchTouchEvent',
                   { type: 'touchMove', touchPoints: [{ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t, id: 1 }] });
    await page.waitForTimeout(40);
  }
  await page.waitForTimeout(120);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

let current = null;  // the page in play, for a screenshot when a step fails
async function shot(page, name) {
  const buffer = await page.screenshot({ path: path.join(outDir, `${name}.png`) });
  return decodePng(buffer);
}
// Screenshots until `looksRight` holds of one, for a few seconds: coins still flying to the
// counter, a figure's drop onto its cell or a slow frame under load can hide a unit from one
// picture, but a unit that is not there never shows in any. The last picture is kept.
async function shotUntil(page, name, looksRight, seconds = 6) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const img = await shot(page, name);
    if (looksRight(img) || Date.now() > end) return img;
    await page.waitForTimeout(400);
  }
}

// Where the board's cells are on the screen, in canvas units: the ground point of each cell of
// the three rows of five (measured on the native build at 9:16; the camera is the same).
const rowY = [868, 1026, 1206];
const colX = [[160, 350, 540, 730, 916], [136, 340, 540, 744, 944], [110, 320, 540, 760, 974]];
// The share of pixels in the space a unit takes above cell `cell` that are not the board's
// green: skin, hair, clothes. An empty cell of the two front rows has none.
// A cell holds a unit when this share of its pixels is reddish (skin, clothes, wood); an empty
// cell's grass stays under 0.02. The lesson's dimming and a figure's pose move a unit's share
// between about 0.07 and 0.15, so the line stands well below that.
const UNIT_SHARE = 0.05;

function unitShare(img, box, cell) {
  const r = Math.floor(cell / 5), c = cell % 5;
  // The back row's space stops at the board's edge, short of the ground behind it.
  const top = rowY[r] - (r === 0 ? 105 : 130);
  const a = screenPixel(img, box, colX[r][c] - 60, top), b = screenPixel(img, box, colX[r][c] + 60, rowY[r]);
  let n = 0, total = 0;
  for (let y = a.y; y < b.y; ++y)
    for (let x = a.x; x < b.x; ++x) {
      const [R, G] = img.pixel(x, y);
      ++total;
      if (R > G + 5) ++n;
    }
  return n / total;
}

// The player's army as the game saved it in the page's storage.
async function team(page) {
  const text = await page.evaluate(() => localStorage.getItem('zg.v.current_team'));
  if (!text || !text.startsWith('s:')) return [];
  try {
    return JSON.parse(decodeURIComponent(text.slice(2))).positions || [];
  } catch (e) {
    return [];
  }
}
const has = (positions, type, cell) => positions.some(p => p.type === type && p.index_pos === cell);
// A free cell of the same row as `cell` (the nearest), to compare a unit's cell with. Not one of
// the middle column, where the lesson draws its yellow path and target.
function emptyBeside(positions, cell) {
  const row = Math.floor(cell / 5) * 5;
  const free = [0, 1, 3, 4].map(c => row + c).filter(c => c !== cell && !positions.some(p => p.index_pos === c));
  free.sort((a, b) => Math.abs(a - cell) - Math.abs(b - cell));
  return free[0];
}

async function until(what, test, timeout = 60000) {
  const start = Date.now();
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}`);
    await new Promise(r => setTimeout(r, 200));
  }
}

// TAP TO PLAY: green under its label, on the pale track (the splash is green grass there).
async function playButtonShown(page, box) {
  const img = decodePng(await page.screenshot());
  const button = screenPixel(img, box, 300, 1420), track = screenPixel(img, box, 540, 1300);
  const [R, G, B] = img.pixel(button.x, button.y);
  const [r, g, b] = img.pixel(track.x, track.y);
  return G > 150 && R < 140 && B < 140 && r > 170 && g > 190 && b > 210;
}

// Plays the level's run: TAP TO PLAY, no steering, until the survivors stand on the board. The
// button can be on the screen a moment before the level takes taps (its scene still loading
// behind it), so a tap the game did not take is made again.
async function run(page, armyAtLeast) {
  const box = await canvasBox(page);
  await until('TAP TO PLAY', () => playButtonShown(page, box), 60000);
  for (let tries = 1; ; ++tries) {
    await tap(page, 540, 1480);
    await page.waitForTimeout(1500);
    if (!(await playButtonShown(page, box))) break;
    if (tries === 10) throw new Error('TAP TO PLAY does not take taps');
  }
  step('tapped TAP TO PLAY; the squad runs');
  await until(`an army of ${armyAtLeast} on the board`, async () => (await team(page)).length >= armyAtLeast, 90000);
  await page.waitForTimeout(2500);  // the runner's screen goes 2 s after the finish
}

async function frameTimes(page, seconds) {
  return page.evaluate(s => new Promise(done => {
    const deltas = [];
    let last = performance.now();
    const end = last + s * 1000;
    function frame(now) {
      deltas.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(frame); else done(deltas.slice(1));
    }
    requestAnimationFrame(frame);
  }), seconds);
}
const median = xs => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const percentile = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };

try {
  // ---- the first level on a fresh phone -------------------------------------------------
  let context = await openPhone();
  let page = context.pages()[0] || await context.newPage();
  let log = [];
  figures.first_frame_ms = Math.round(await load(page, log));
  const gameLine = log.find(l => /first frame drawn/.test(l));
  step(`first frame ${figures.first_frame_ms} ms after the page began loading (${gameLine || 'no log line'})`);

  const box = await canvasBox(page);
  const drawable = await page.evaluate(() => [canvas.width, canvas.height]);
  check(box.x >= 0 && box.y >= 0 && box.x + box.w <= 360 && box.y + box.h <= 640 && Math.abs(box.w / box.h - 9 / 16) < 0.01,
        `the canvas fits the phone's screen at 9:16 (${box.w} x ${box.h} at ${box.x},${box.y})`);
  check(drawable[0] === Math.round(box.w * 2) && drawable[1] === Math.round(box.h * 2),
        `the game draws at the device's pixel ratio (${drawable[0]} x ${drawable[1]})`);
  check(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth && document.documentElement.scrollHeight <= innerHeight),
        'nothing overflows the viewport');

  await run(page, 2);
  let positions = await team(page);
  const army1 = positions;
  check(positions.length === 2, `the survivor joined the board: ${JSON.stringify(positions)}`);
  const sound = await page.evaluate(() => {
    const sdl = window.Module && Module.SDL2;
    return sdl && sdl.audioContext ? `${sdl.audioContext.state}, ${sdl.audio ? 'the game plays into it' : 'the game has not opened it'}` : 'none';
  });
  check(/^running, the game plays/.test(sound), `the sound runs after the first touch (audio context: ${sound})`);
  const board = await canvasBox(page);
  let before = await shot(page, '1-board');
  const frames = await frameTimes(page, 3);
  figures.board_frame_ms_median = +median(frames).toFixed(2);
  figures.board_frame_ms_p95 = +percentile(frames, 0.95).toFixed(2);
  step(`board frame time: median ${figures.board_frame_ms_median} ms, p95 ${figures.board_frame_ms_p95} ms`);

  // The lesson: buy the ranged unit, then drag the melee unit from cell 2 to cell 7.
  await tap(page, 890, 1675);
  positions = await until('the bought ranged unit in the saved army', async () => {
    const p = await team(page);
    return p.length === 3 ? p : null;
  });
  const bought = positions.find(p => p.type === 1 && !has(army1, 1, p.index_pos));
  check(bought, `the ranged unit was bought onto the board: ${JSON.stringify(positions)}`);
  const cell = bought.index_pos, free = emptyBeside(positions, cell);
  let after = await shotUntil(page, '2-bought',
                              img => unitShare(img, board, cell) > UNIT_SHARE && unitShare(img, board, free) < 0.02);
  const share = [unitShare(before, board, cell), unitShare(after, board, cell), unitShare(after, board, free)];
  check(share[0] < 0.02 && share[1] > UNIT_SHARE && share[2] < 0.02,
        `the screenshot shows the bought unit on cell ${cell} (unit pixels before ${share[0].toFixed(3)}, ` +
        `after ${share[1].toFixed(3)}; empty cell ${free}: ${share[2].toFixed(3)})`);

  // The lesson marks a free cell down the melee unit's column (the front row's, unless the bought
  // unit took it) and the player drags the unit there.
  const target = [12, 7].find(c => !positions.some(p => p.index_pos === c));
  await drag(page, [colX[0][2], rowY[0] - 40], [colX[Math.floor(target / 5)][2], rowY[Math.floor(target / 5)] - 20]);
  positions = await until(`the melee unit on cell ${target}`, async () => {
    const p = await team(page);
    return has(p, 0, target) ? p : null;
  }, 15000);
  after = await shotUntil(page, '3-dragged',
                          img => unitShare(img, board, target) > UNIT_SHARE && unitShare(img, board, 2) < 0.02);
  check(unitShare(after, board, target) > UNIT_SHARE && unitShare(after, board, 2) < 0.02,
        `the dragged unit stands on cell ${target}, cell 2 is free (${unitShare(after, board, target).toFixed(3)}, ` +
        `${unitShare(after, board, 2).toFixed(3)})`);

  // Store write cost in this browser: the same setItem the store makes, on a key of nobody's.
  figures.store_write_us = await page.evaluate(() => {
    // The page's clock is coarse (0.1 ms without cross-origin isolation): one long loop.
    const n = 2000, t = performance.now();
    for (let i = 0; i < n; ++i) localStorage.setItem('zg-bench', 'i:' + i);
    const us = (performance.now() - t) * 1000 / n;
    localStorage.removeItem('zg-bench');
    return Math.round(us * 10) / 10;
  });
  step(`a store write (localStorage.setItem) takes ${figures.store_write_us} us (mean of 2000)`);
  // Before each write the store reads its session token back.
  figures.store_check_us = await page.evaluate(() => {
    const n = 2000, t = performance.now();
    let same = 0;
    for (let i = 0; i < n; ++i) same += localStorage.getItem('zg.session') !== null;
    return Math.round((performance.now() - t) * 1000 / n * 10) / 10 + 0 * same;
  });
  step(`and the session check before it (localStorage.getItem) ${figures.store_check_us} us`);

  // ---- reloaded: the army is there ------------------------------------------------------
  log = [];
  await page.reload();
  await page.waitForFunction(() => window.zgPage && window.zgPage.firstFrameAt !== null, null, { timeout: 60000 });
  positions = await team(page);
  check(has(positions, 1, cell) && has(positions, 0, target),
        `after the reload the saved army is there: ${JSON.stringify(positions)}`);
  await run(page, positions.length + 1);
  const free2 = emptyBeside(await team(page), cell);
  after = await shotUntil(page, '4-reloaded', img => unitShare(img, board, cell) > UNIT_SHARE &&
                                                     (free2 === undefined || unitShare(img, board, free2) < 0.02));
  check(unitShare(after, board, cell) > UNIT_SHARE && (free2 === undefined || unitShare(after, board, free2) < 0.02),
        `after the reload the bought unit stands on cell ${cell} again (${unitShare(after, board, cell).toFixed(3)})`);
  const coins = await page.evaluate(() => localStorage.getItem('zg.v.long_coin'));
  step(`coins after the reload: ${coins}`);

  // ---- a purchase, the tab closed right after it ----------------------------------------
  const armyBefore = await team(page), army = armyBefore.length;
  const coinsBefore = coins;
  await tap(page, 890, 1675);
  positions = await until('the second purchase in the saved army', async () => {
    const p = await team(page);
    return p.length === army + 1 ? p : null;
  }, 15000);
  const coinsAfter = await page.evaluate(() => localStorage.getItem('zg.v.long_coin'));
  const newest = positions.find(p => !has(armyBefore, p.type, p.index_pos));
  await page.close();
  await context.close();  // the whole browser, at once
  step(`closed the tab and the browser right after the purchase onto cell ${newest.index_pos} ` +
       `(army of ${positions.length}, coins ${coinsBefore} -> ${coinsAfter})`);

  context = await openPhone();
  page = context.pages()[0] || await context.newPage();
  log = [];
  await load(page, log);
  const reopened = await team(page);
  check(reopened.length === positions.length && positions.every(p => has(reopened, p.type, p.index_pos)) &&
        await page.evaluate(() => localStorage.getItem('zg.v.long_coin')) === coinsAfter,
        `the page opened again keeps the purchase: ${JSON.stringify(reopened)}`);
  await run(page, reopened.length + 1);
  after = await shotUntil(page, '5-reopened', img => unitShare(img, board, newest.index_pos) > UNIT_SHARE);
  check(unitShare(after, board, newest.index_pos) > UNIT_SHARE,
        `and shows the unit bought before the tab closed on cell ${newest.index_pos} ` +
        `(${unitShare(after, board, newest.index_pos).toFixed(3)})`);

  // ---- a second tab of the game waits for the first to close ----------------------------
  const second = await context.newPage();
  const secondLog = [];
  second.on('console', m => secondLog.push(m.text()));
  await second.goto(url);
  const waiting = await second.waitForFunction(() => {
    const s = document.getElementById('status').textContent;
    return /already open in another tab/.test(s) ? s : null;
  }, null, { timeout: 30000 }).then(h => h.jsonValue(), () => null);
  await second.waitForTimeout(1500);
  await second.screenshot({ path: path.join(outDir, '6-second-tab.png') });
  check(waiting && await second.evaluate(() => window.zgPage.firstFrameAt === null && !window.zgPage.failed),
        `a second tab does not start the game while the first plays: "${(waiting || '').replace(/\n/g, ' | ')}"`);
  const armyAtClose = (await team(page)).length;
  await page.close();
  current = second;
  const started = await second.waitForFunction(() => window.zgPage.firstFrameAt !== null || window.zgPage.failed,
                                               null, { timeout: 60000 }).then(() => true, () => false);
  const secondFailed = await second.evaluate(() => window.zgPage.failed), secondArmy = await team(second);
  check(started && !secondFailed && secondArmy.length === armyAtClose,
        `and starts, with the same army of ${secondArmy.length}, once the first tab is closed ` +
        `(${secondFailed || secondLog.filter(l => /^page:/.test(l)).join('; ')})`);

  // Where the page cannot hold its lock (served over plain http to a phone), a third tab starts
  // at once: from then on the store of the tab already playing refuses to write, so its next
  // purchase undoes nothing of the third's, and it says so.
  const third = await context.newPage();
  await third.addInitScript(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
  await load(third, []);
  const storedAtThird = await third.evaluate(() => JSON.stringify(Object.entries(localStorage).filter(([k]) => k.startsWith('zg.v.')).sort()));
  await tap(second, 890, 1675);
  const stopped = await second.waitForFunction(() => window.zgPage.failed, null, { timeout: 15000 })
    .then(h => h.jsonValue(), () => null);
  const storedAfter = await third.evaluate(() => JSON.stringify(Object.entries(localStorage).filter(([k]) => k.startsWith('zg.v.')).sort()));
  await second.waitForTimeout(500);  // the message's fade-in
  await second.screenshot({ path: path.join(outDir, '6-taken-over.png') });
  check(stopped && /opened in another tab/.test(stopped) && storedAfter === storedAtThird,
        `a tab playing when the game opens in another stops writing and says so: "${(stopped || '').replace(/\n/g, ' | ')}"` +
        ` (${secondLog.find(l => /refused/.test(l)) || 'no refusal in its log'}` +
        `${storedAfter === storedAtThird ? '' : '; but the storage changed'})`);
  await context.close();

  // ---- the page on a desktop, and its messages ------------------------------------------
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: launchArgs });
  const desktop = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  page = await desktop.newPage();
  await load(page, []);
  await page.waitForTimeout(1500);
  const dbox = await canvasBox(page);
  check(Math.abs(dbox.h - 800) < 1 && Math.abs(dbox.x + dbox.w / 2 - 640) < 1 && Math.abs(dbox.w / dbox.h - 9 / 16) < 0.01,
        `on a desktop the canvas is letterboxed at 9:16 (${dbox.w} x ${dbox.h} at ${dbox.x},${dbox.y})`);
  await shot(page, '7-desktop');
  await desktop.close();

  const noGl = await browser.newContext(phone);
  page = await noGl.newPage();
  await page.addInitScript(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
    };
  });
  await page.goto(url);
  const noGlText = await page.waitForFunction(() => window.zgPage && window.zgPage.failed, null, { timeout: 20000 })
    .then(h => h.jsonValue());
  check(/WebGL 2/.test(noGlText), `without WebGL 2 the page says so: "${noGlText.split('\n')[0]}"`);
  await page.waitForTimeout(400);  // the message fades in
  await shot(page, '8-no-webgl2');
  await noGl.close();

  // Storage of another program under our prefix: the game refuses it, says so and leaves it.
  const foreign = await browser.newContext(phone);
  page = await foreign.newPage();
  await page.addInitScript(() => {
    if (!sessionStorage.getItem('seeded')) {
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('zg.mark', 'ACME 7');
    }
  });
  await page.goto(url);
  const foreignText = await page.waitForFunction(() => window.zgPage && window.zgPage.failed, null, { timeout: 30000 })
    .then(h => h.jsonValue());
  check(/another program/.test(foreignText) && await page.evaluate(() => localStorage.getItem('zg.mark')) === 'ACME 7',
        `storage that is not ours is refused and left as it was: "${foreignText.replace(/\n/g, ' | ')}"`);
  await page.waitForTimeout(400);  // the message fades in
  await shot(page, '9-foreign-storage');
  await foreign.close();

  missing = '.wasm';
  const noWasm = await browser.newContext(phone);
  page = await noWasm.newPage();
  await page.goto(url);
  const noWasmText = await page.waitForFunction(() => window.zgPage && window.zgPage.failed, null, { timeout: 30000 })
    .then(h => h.jsonValue());
  check(/could not start/.test(noWasmText), `without its wasm file the page says so: "${noWasmText.replace(/\n/g, ' | ')}"`);
  await page.waitForTimeout(400);  // the message fades in
  await shot(page, '10-no-wasm');
  await noWasm.close();
  missing = null;
  await browser.close();
} catch (e) {
  failures++;
  console.error(`web-test: FAILED: ${e.stack || e}`);
  if (current) await current.screenshot({ path: path.join(outDir, 'failure.png') }).catch(() => {});
} finally {
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
step(`figures: ${JSON.stringify(figures)}`);
step(failures ? `${failures} check(s) failed; screenshots in ${outDir}` : `passed; screenshots in ${outDir}`);
process.exit(failures ? 1 : 0);
