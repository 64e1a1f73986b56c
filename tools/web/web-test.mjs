// The browser test of the web edition, run by `make test-web` (and so by `make test`) with
// node's test runner: the real page in the system's headless Chromium, a phone's viewport and
// touch, the game played with touch events; saves across a reload; a record written by the page
// read by the desktop program and the openssl command, and the reverse; Japanese and Arabic.
// Then the page as a client of the games server that serves it: it signs in, a finished game
// reaches the server's board, and an account the desktop program played moves into the page
// with a transfer code typed on the settings' keypad.
//
// Needs build/web (make web), the desktop program build/release/bin/zentarow and the games
// server build/release/bin/zentarow-server.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, writeFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve, serveGames, launch, waitFrames, refuseWebGL, phone, root } from './browser.mjs';
import { findPath, traceWithFinger, tapButton, watch as watchPage } from './play-helpers.mjs';
import { opensslDecrypt, opensslEncrypt } from './records.mjs';

const shots = path.join(root, 'build/web-test');
const desktop = path.join(root, 'build/release/bin/zentarow');
const LANGUAGE = { en: 0, ja: 1, de: 5, ar: 11 };

let server;
let browser;
let page;
const problems = [];
const consoleLines = [];

async function open(query = '', on = page, at = server.url) {
  await on.goto(at + query);
  await on.waitForFunction(() => window.zentarow && window.zentarow.frames.count > 0, null,
    { timeout: 30000 });
  await waitFrames(on, 10);
}
const probe = (on = page) => on.evaluate(() => window.zentarow.probe());
async function shot(name, on = page) {
  mkdirSync(shots, { recursive: true });
  await on.screenshot({ path: path.join(shots, name) });
}
// The files of the data folder as the page holds them, synced to IndexedDB first.
async function pageFiles(on = page) {
  await on.evaluate(() => window.zentarow.persisted());
  return on.evaluate(() => {
    const out = {};
    for (const name of FS.readdir('/persist')) {
      if (name !== '.' && name !== '..') out[name] = Array.from(FS.readFile('/persist/' + name));
    }
    return out;
  });
}
// No game in progress: the next page opens as its address says.
async function forgetSavedGame() {
  await page.evaluate(() => {
    for (const name of ['game.dat', 'game_back.dat']) {
      try { FS.unlink('/persist/' + name); } catch (e) { /* not there */ }
    }
    return new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
  });
}
async function putPageFile(name, bytes) {
  await page.evaluate(([n, b]) => {
    FS.writeFile('/persist/' + n, new Uint8Array(b));
    return new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
  }, [name, Array.from(bytes)]);
}
// The page hidden, as a phone sends an app to the background. Headless
// Chromium keeps every tab visible (switching tabs or minimising changes nothing there), so the
// page is told what a hidden tab reads and is sent the event a real one gets.
async function sendToBackground() {
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
      get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
}

// Every page's errors count against the last test; its console lines are read by some.
const watch = (on, options = {}) => watchPage(on, problems, { ...options, lines: consoleLines });

before(async () => {
  assert.ok(existsSync(path.join(root, 'build/web/index.html')), 'make web first');
  server = await serve();
  browser = await launch();
  page = browser.context.pages()[0] || (await browser.context.newPage());
  watch(page);
});

after(async () => {
  await browser?.close();
  server?.stop();
});

test('the page fills a phone screen at its pixel ratio, and the browser keeps off the canvas', async () => {
  await open('?mode=moves-easy&seed=1');
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('game');
    return { width: canvas.width, height: canvas.height,
             touchAction: getComputedStyle(canvas).touchAction, scrollY: window.scrollY };
  });
  assert.deepEqual([layout.width, layout.height],
    [phone.width * phone.deviceScaleFactor, phone.height * phone.deviceScaleFactor]);
  assert.equal(layout.touchAction, 'none');
  assert.equal(await page.evaluate(() => window.zentarow.renderer()), 'webgl');
  const pressed = await page.evaluate(() => {
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    return document.getElementById('game').dispatchEvent(event);
  });
  assert.equal(pressed, false, 'the long-press menu is refused on the canvas');
});

test('a page a plain file server served plays as before, with no games server', async () => {
  await open('?mode=moves-easy&seed=1');
  const files = await pageFiles();
  assert.ok(!('account.dat' in files) && !('outbox.dat' in files), 'no account, nothing owed');
  assert.ok(!consoleLines.some((line) => /games server/.test(line)), 'no games server named');
});

test('a path traced with the finger scores, and a reload resumes the game', async () => {
  const board = await probe();
  assert.ok(board.playing, 'the game scene runs');
  assert.equal(board.score, 0);
  const cells = findPath(board.cells);
  assert.ok(cells, 'the board has a path of three');
  await traceWithFinger(cells, page);
  await page.waitForFunction(() => window.zentarow.probe().score > 0, null, { timeout: 15000 });
  await waitFrames(page, 40);
  const played = await probe();
  await shot('played.png');

  // A plain reload, as a player closing the tab and coming back. The save of the path is put into
  // IndexedDB as it is written; on a busy machine that can take longer than the frames above, so
  // the reload waits for it, as a tab closed a moment later would have.
  await page.evaluate(() => window.zentarow.persisted());
  await open();
  await page.waitForFunction(() => window.zentarow.probe().playing, null, { timeout: 15000 });
  const resumed = await probe();
  assert.equal(resumed.score, played.score, 'the score came back');
  assert.deepEqual(resumed.cells.map((c) => c.type), played.cells.map((c) => c.type),
    'the board came back');
  await shot('resumed.png');
});

test('a hidden page is an app in the background: the game is saved', async () => {
  // The game of the test before is saved: an address naming another way of playing starts a
  // new game instead, as --mode does on the desktop.
  await open('?mode=time&seed=3');
  assert.equal((await probe()).score, 0, 'a new time game, not the saved one');
  await shot('count-down.png');
  await page.waitForFunction(() => window.zentarow.probe().status === 2, null, { timeout: 15000 });
  await page.evaluate(() => { try { FS.unlink('/persist/game.dat'); } catch (e) { /* none yet */ } });
  await sendToBackground();
  const saved = Buffer.from((await pageFiles())['game.dat'] ?? []);
  assert.ok(saved.length > 0, 'the game was saved as the page went hidden');
  assert.ok(opensslDecrypt(saved).length > 0);
});

test('Escape and the browser\'s back gesture are the back key', async () => {
  const PLAYING = 2;
  const PAUSE = 3;
  for (const press of [() => page.keyboard.press('Escape'), () => page.goBack()]) {
    // Hidden first, so that leaving the page saves nothing that the next one would resume.
    await sendToBackground();
    await forgetSavedGame();
    await open('?mode=time&seed=2');
    await page.waitForFunction((s) => window.zentarow.probe().status === s, PLAYING,
      { timeout: 15000 });
    await press();
    await page.waitForFunction((s) => window.zentarow.probe().status === s, PAUSE,
      { timeout: 5000 });
    await waitFrames(page, 20);
    await shot('paused.png'); // the game blurred under the pause card
  }
  assert.equal(new URL(page.url()).search, '?mode=time&seed=2', 'the back gesture left no page');
});

test('records move between the page, the desktop program and the openssl command', async () => {
  await open('?language=ar');
  assert.equal((await probe()).language, LANGUAGE.ar);
  const config = Buffer.from((await pageFiles())['config.dat']);
  // The page's record opens with the openssl command...
  assert.equal(JSON.parse(opensslDecrypt(config)).LangId, LANGUAGE.ar);
  // ...and in the desktop program, which keeps the language while it changes the theme.
  const folder = mkdtempSync(path.join(tmpdir(), 'zt-web-records-'));
  try {
    writeFileSync(path.join(folder, 'config.dat'), config);
    execFileSync(desktop, ['--headless', '--frames', '1', '--data-dir', folder, '--theme', 'space'],
      { stdio: 'pipe' });
    const desktopText = opensslDecrypt(readFileSync(path.join(folder, 'config.dat')));
    assert.equal(JSON.parse(desktopText).LangId, LANGUAGE.ar);
    assert.equal(JSON.parse(desktopText).SkinId, 1);

    // The reverse: the desktop's record, then one the openssl command made, open in the page.
    execFileSync(desktop, ['--headless', '--frames', '1', '--data-dir', folder, '--language', 'de'],
      { stdio: 'pipe' });
    await putPageFile('config.dat', readFileSync(path.join(folder, 'config.dat')));
    await open();
    assert.equal((await probe()).language, LANGUAGE.de);

    const record = JSON.parse(desktopText);
    record.LangId = LANGUAGE.ja;
    await putPageFile('config.dat', opensslEncrypt(JSON.stringify(record)));
    await open();
    assert.equal((await probe()).language, LANGUAGE.ja);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('the menu speaks Japanese and Arabic', async () => {
  for (const [name, id] of [['ja', LANGUAGE.ja], ['ar', LANGUAGE.ar], ['en', LANGUAGE.en]]) {
    // With no game to resume, the page opens on the menu.
    await sendToBackground();
    await forgetSavedGame();
    await open('?language=' + name);
    assert.equal((await probe()).playing, false, 'the menu, not a game');
    assert.equal((await probe()).language, id);
    await waitFrames(page, 30);
    await shot('menu-' + name + '.png');
  }
});

test('a browser without WebGL gets the 2D canvas, and the game plays there', async () => {
  const other = await launch();
  try {
    const without = other.context.pages()[0] || (await other.context.newPage());
    await refuseWebGL(without);
    watch(without);
    await open('?mode=moves-easy&seed=1', without);
    assert.equal(await without.evaluate(() => window.zentarow.renderer()), '2d');
    const cells = findPath((await probe(without)).cells);
    await traceWithFinger(cells, without);
    await without.waitForFunction(() => window.zentarow.probe().score > 0, null, { timeout: 15000 });
    await waitFrames(without, 40);
    await shot('played-2d.png', without);
  } finally {
    await other.close();
  }
});

test('one tab plays: another says the game is open elsewhere, and plays once the first is gone', async () => {
  await page.goto('about:blank'); // the tab of the tests before leaves the game
  const elsewhere = () => /open in another tab/.test(document.getElementById('status')?.textContent ?? '');
  // With the browser's Web Locks, and without them, as a page served over plain http to
  // another machine has none.
  for (const withLocks of [true, false]) {
    const tabs = [await browser.context.newPage(), await browser.context.newPage()];
    for (const tab of tabs) {
      watch(tab);
      if (!withLocks) {
        await tab.addInitScript(() => Object.defineProperty(Navigator.prototype, 'locks',
          { configurable: true, get: () => undefined }));
      }
    }
    try {
      await open('?mode=moves-easy&seed=1', tabs[0]);
      await tabs[1].goto(server.url);
      await tabs[1].waitForFunction(elsewhere, null, { timeout: 10000 });
      // A tab behind another gets few animation frames: the playing one is put in front.
      await tabs[0].bringToFront();
      await waitFrames(tabs[0], 20);
      assert.equal(await tabs[1].evaluate(() => window.zentarow.frames.count), 0,
        'the second tab runs no game');
      assert.ok(await tabs[1].evaluate(elsewhere), 'and still says why');
      await shot(withLocks ? 'open-elsewhere.png' : 'open-elsewhere-channel.png', tabs[1]);
      await tabs[0].close();
      await tabs[1].bringToFront();
      await tabs[1].waitForFunction(() => window.zentarow.frames.count > 0, null, { timeout: 30000 });
    } finally {
      for (const tab of tabs) await tab.close();
    }
  }
});

// The games server's API, as a client calls it, with an account's token or none.
async function api(at, method, route, token, body) {
  const headers = token ? { Authorization: 'Bearer ' + token } : {};
  if (body !== undefined) headers['Content-Type'] = 'application/json';
  const response = await fetch(new URL(route, at), { method, headers,
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(10000) });
  return { status: response.status, json: await response.json() };
}
// A record of the page's data folder (or a file's bytes), decrypted and read.
const readRecord = (bytes) => JSON.parse(opensslDecrypt(Buffer.from(bytes)));
// Waits, a bounded while, for check() to give something other than undefined.
async function eventually(check, what, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const found = await check();
    if (found !== undefined) return found;
    assert.ok(Date.now() < until, 'in ' + seconds + ' s: ' + what);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}
const GAME_OVER = 5;
const MODE = { movesEasy: 0, movesHard: 1 };

test('served by the games server, the page signs in and its finished game reaches the board', async () => {
  const games = await serveGames();
  const other = await launch();
  try {
    const on = other.context.pages()[0] || (await other.context.newPage());
    watch(on, { server: true });
    // A short game (13 moves of moves-hard on this seed) that the game plays by itself.
    await open('?mode=moves-hard&seed=49&auto', on, games.url);
    await on.waitForFunction((s) => window.zentarow.probe().status >= s, GAME_OVER,
      { timeout: 90000, polling: 250 });
    const score = (await probe(on)).score;
    assert.ok(score > 0, 'the game scored');
    await shot('server-game-over.png', on);

    const account = readRecord((await pageFiles(on))['account.dat']);
    const me = await api(games.url, 'GET', 'v1/me', account.token);
    assert.equal(me.status, 200);
    assert.equal(me.json.account.id, account.id, 'the page\'s token is its account\'s');
    const entry = await eventually(async () => {
      const board = await api(games.url, 'GET', `v1/boards/${MODE.movesHard}/score`, account.token);
      return board.json.me?.value === score ? board.json.me : undefined;
    }, 'the game\'s score on the board');
    assert.equal(entry.rank, 1);
  } finally {
    await other.close();
    games.stop();
  }
});

test('an account the desktop program played moves into the page with a transfer code', async () => {
  const games = await serveGames();
  const folder = mkdtempSync(path.join(tmpdir(), 'zt-web-desktop-'));
  const other = await launch();
  try {
    // The desktop program plays a game of its own against the same server, headless...
    const desktopRun = (extra) => execFileSync(desktop, ['--headless', '--server', games.url,
      '--data-dir', folder, ...extra], { stdio: 'pipe', timeout: 60000 });
    desktopRun(['--auto', '--mode', 'moves-easy', '--seed', '1', '--frames', '6000']);
    // ...and its account is in its record. The test reads the token there with the openssl
    // command, as it reads the other records: the desktop shows a transfer code only on its
    // settings screen, and asking the server for one with the account's token is what that
    // screen does.
    const account = readRecord(readFileSync(path.join(folder, 'account.dat')));
    const best = readRecord(readFileSync(path.join(folder, 'score.dat'))).Best[MODE.movesEasy];
    const unlocked = readRecord(readFileSync(path.join(folder, 'config.dat'))).Achieve
      .flatMap((state, index) => (state === 1 ? [index] : []));
    assert.ok(best > 0 && unlocked.length > 0, 'the desktop scored and unlocked achievements');
    // A headless run is over in a moment of real time, so what it owes the server may still be
    // in its outbox; each start sends it, as a player's next start would.
    await eventually(async () => {
      const board = await api(games.url, 'GET', `v1/boards/${MODE.movesEasy}/score`, account.token);
      const held = await api(games.url, 'GET', 'v1/achievements', account.token);
      if (board.json.me?.value === best && held.json.achievements.length > 0) return true;
      desktopRun(['--frames', '20000']);
      return undefined;
    }, 'the desktop\'s best score and achievements on the server', 60);
    const code = await api(games.url, 'POST', 'v1/me/transfer-code', account.token);
    assert.equal(code.status, 201);

    // A browser of its own: it signs up as a new account, then takes the desktop's.
    const on = other.context.pages()[0] || (await other.context.newPage());
    watch(on, { server: true });
    await open('', on, games.url);
    await eventually(async () => ('account.dat' in (await pageFiles(on)) ? true : undefined),
      'the page signed up');
    for (const name of ['MenuSettings', 'AccountButton', 'EnterCode']) await tapButton(on, name);
    for (const key of code.json.code.replace('-', '')) await tapButton(on, 'Key' + key);
    await tapButton(on, 'Ok');

    const records = await eventually(async () => {
      const files = await pageFiles(on);
      const now = readRecord(files['account.dat']);
      const score = files['score.dat'] && readRecord(files['score.dat']);
      return now.id === account.id && score?.Best[MODE.movesEasy] === best
        ? { account: now, config: readRecord(files['config.dat']) } : undefined;
    }, 'the page plays as the desktop\'s account, with its best score');
    await shot('transferred.png', on);
    assert.notEqual(records.account.token, account.token, 'a token of the page\'s own');
    for (const index of unlocked) {
      assert.equal(records.config.Achieve[index], 1, 'achievement ' + index + ' came over');
    }
    const board = await api(games.url, 'GET', `v1/boards/${MODE.movesEasy}/score`,
      records.account.token);
    assert.equal(board.json.me.value, best, 'the page\'s board shows the desktop\'s best');
  } finally {
    await other.close();
    games.stop();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('the console has no errors', () => {
  assert.deepEqual(problems, []);
});
