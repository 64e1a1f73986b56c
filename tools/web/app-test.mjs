// The browser test of the web edition as a phone app, run by `make test-web` next to
// web-test.mjs: the game kept after every move through a killed browser, installed and played
// offline from its service worker, a result shared through the Web Share API, the clipboard and
// a download, text broken where its language allows, and the board beside the interface in
// landscape. Headless Chromium at a phone's viewport, as web-test.mjs.
//
// Needs build/web (make web).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve, launch, waitFrames, root } from './browser.mjs';
import { startChromium } from './chromium-process.mjs';
import { open, probe, playMove, tapButton, watch as watchPage } from './play-helpers.mjs';
import { opensslDecrypt, opensslEncrypt } from './records.mjs';

const shots = path.join(root, 'build/web-test');
let server;
const problems = [];

const watch = (page) => watchPage(page, problems);
async function shot(page, name) {
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name) });
}

before(async () => {
  assert.ok(existsSync(path.join(root, 'build/web/index.html')), 'make web first');
  server = await serve();
});

after(() => server?.stop());

test('a browser killed while the page is on screen loses no move', async () => {
  const profile = mkdtempSync(path.join(tmpdir(), 'zt-chromium-kill-'));
  try {
    let run = await startChromium(profile);
    watch(run.page);
    await open(run.page, server.url + '?mode=moves-hard&seed=4');
    for (let move = 0; move < 3; ++move) await playMove(run.page);
    const played = await probe(run.page);
    assert.ok(played.score > 0);
    // The records reach the database a moment after the move settles; a player does not swipe
    // the browser away within that moment. The page is never hidden.
    await run.page.evaluate(() => window.zentarow.persisted());
    assert.equal(await run.page.evaluate(() => document.visibilityState), 'visible');
    await run.kill();

    run = await startChromium(profile);
    watch(run.page);
    await open(run.page, server.url);
    await run.page.waitForFunction(() => window.zentarow.probe().playing, null, { timeout: 15000 });
    const resumed = await probe(run.page);
    assert.equal(resumed.score, played.score, 'the score of the last move came back');
    assert.deepEqual(resumed.cells.map((c) => c.type), played.cells.map((c) => c.type),
      'the board of the last move came back');
    await run.kill();
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
});

test('a first visit keeps its settings before it is ever hidden', async () => {
  const run = await launch();
  try {
    const page = run.context.pages()[0] || (await run.context.newPage());
    watch(page);
    await open(page, server.url);
    await page.evaluate(() => window.zentarow.persisted());
    const kept = await page.evaluate(() => new Promise((resolve, reject) => {
      const request = indexedDB.open('/persist');
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const store = request.result.transaction('FILE_DATA').objectStore('FILE_DATA');
        const keys = store.getAllKeys();
        keys.onsuccess = () => resolve(keys.result);
      };
    }));
    assert.ok(kept.includes('/persist/config.dat'), `the settings are in IndexedDB (${kept})`);
  } finally {
    await run.close();
  }
});

// Resolves once the page's service worker is active, with every file of the build in its cache.
async function offlineCopyReady(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    return { scope: registration.scope, caches: names,
             files: (await (await caches.open(names[0])).keys()).length };
  });
}

test('the page installs as an app, and plays offline from its service worker', async () => {
  // A server of its own, stopped halfway: offline means no server at all.
  const own = await serve();
  const run = await launch();
  try {
    const page = run.context.pages()[0] || (await run.context.newPage());
    watch(page);
    await open(page, own.url + '?mode=moves-hard&seed=2');
    const copy = await offlineCopyReady(page);
    const listed = JSON.parse(/const FILES = (\[[^\]]*\])/.exec(
      readFileSync(path.join(root, 'build/web/service-worker.js'), 'utf8'))[1]);
    assert.equal(copy.caches.length, 1);
    assert.match(copy.caches[0], /^zentarow-[0-9a-f]{16}$/);
    assert.equal(copy.files, listed.length, 'every file of the build is kept');
    assert.ok(listed.includes('zentarow.wasm') && listed.includes('icons/icon-512.png'));

    const cdp = await run.context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium would install the page');
    const manifest = await (await page.request.get(own.url + 'manifest.webmanifest')).json();
    assert.equal(manifest.display, 'standalone');
    assert.deepEqual(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`),
      ['192x192 any', '512x512 any', '512x512 maskable']);

    own.stop();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await open(page, own.url + '?mode=moves-hard&seed=2');
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller),
      'the page came from the service worker');
    await playMove(page);
    assert.ok((await probe(page)).score > 0, 'played offline');
    await shot(page, 'offline.png');
  } finally {
    await run.close();
    own.stop();
  }
});

test('a new build installs in the background and says so once at the next start', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'zt-web-build-'));
  cpSync(path.join(root, 'build/web'), folder, { recursive: true });
  const own = await serve(folder);
  const run = await launch();
  try {
    let page = run.context.pages()[0] || (await run.context.newPage());
    watch(page);
    await open(page, own.url);
    const first = await offlineCopyReady(page);
    await page.reload(); // the first start the service worker serves: nothing to say
    await waitFrames(page, 10);
    assert.equal(await page.locator('#notice').count(), 0);

    // The next build: another file, so another hash.
    const worker = path.join(folder, 'service-worker.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '[0-9a-f]+'/,
      "const VERSION = '0123456789abcdef'"));
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await page.waitForFunction(async () =>
      !!(await navigator.serviceWorker.getRegistration()).waiting, null, { timeout: 20000 });
    // Still the old build while its page is open.
    assert.deepEqual(await page.evaluate(() => caches.keys()).then((k) => k.includes(first.caches[0])), true);

    // The next start: the app closed and opened again. The new build takes over once the
    // browser has let the last page of the old one go, a moment after it closed.
    await page.close();
    await new Promise((resolve) => setTimeout(resolve, 1000));
    page = await run.context.newPage();
    watch(page);
    await open(page, own.url);
    await page.waitForSelector('#notice', { timeout: 10000 });
    assert.equal(await page.locator('#notice').textContent(), 'Updated to the new version');
    assert.deepEqual(await page.evaluate(() => caches.keys()), ['zentarow-0123456789abcdef'],
      'the old build is gone');
    await shot(page, 'updated.png');
    await page.reload();
    await waitFrames(page, 10);
    assert.equal(await page.locator('#notice').count(), 0, 'said once');
  } finally {
    await run.close();
    own.stop();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('the page takes the theme\'s colour', async () => {
  const run = await launch();
  try {
    const page = run.context.pages()[0] || (await run.context.newPage());
    watch(page);
    const colour = () => page.evaluate(() =>
      document.querySelector('meta[name="theme-color"]').getAttribute('content'));
    await open(page, server.url + '?theme=space');
    const space = await colour();
    await open(page, server.url + '?theme=candy');
    assert.notEqual(await colour(), space);
    assert.match(space, /^#[0-9a-f]{6}$/);
  } finally {
    await run.close();
  }
});

// A game one path from its end, played to its game-over screen.
async function playToGameOver(page) {
  await open(page, server.url + '?mode=moves-hard&seed=5');
  await playMove(page);
  // Sent to the background first (it saves then), so that leaving the page saves nothing over
  // the record changed below.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.evaluate(() => window.zentarow.persisted());
  const saved = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/persist/game.dat'))));
  const record = JSON.parse(opensslDecrypt(saved));
  record.MovesCount = 1;
  const bytes = Array.from(opensslEncrypt(JSON.stringify(record)));
  await page.evaluate((b) => {
    FS.writeFile('/persist/game.dat', new Uint8Array(b));
    return new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
  }, bytes);
  await open(page, server.url);
  await page.waitForFunction(() => window.zentarow.probe().playing, null, { timeout: 15000 });
  await playMove(page);
}

test('a result is shared through the Web Share API, the clipboard and a download', async () => {
  const run = await launch();
  try {
    const page = run.context.pages()[0] || (await run.context.newPage());
    watch(page);
    await run.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
    // Headless Chromium on Linux has no Web Share API (a phone's browser has): a stand-in takes
    // what the page hands to the system's sheet, as the phone's sheet would.
    await page.addInitScript(() => {
      window.sharedWithSheet = [];
      navigator.canShare = (data) => !!data && Array.isArray(data.files);
      navigator.share = async (data) => {
        window.sharedWithSheet.push({ text: data.text,
          files: (data.files || []).map((f) => ({ name: f.name, type: f.type, size: f.size })) });
      };
    });
    await playToGameOver(page);
    await tapButton(page, 'Share');
    await page.waitForFunction(() => window.zentarow.probe().buttons.some((b) => b.name === 'Open'),
      null, { timeout: 20000 });
    await waitFrames(page, 30);
    await shot(page, 'share-panel.png'); // the picture above the sheet, not a white box

    await tapButton(page, 'Open');
    await page.waitForFunction(() => window.sharedWithSheet.length === 1, null, { timeout: 10000 });
    const [shared] = await page.evaluate(() => window.sharedWithSheet);
    assert.match(shared.text, /Score:\d+ .*\n#Zentarow\d*$/);
    assert.equal(shared.files.length, 1);
    assert.equal(shared.files[0].type, 'image/jpeg');
    assert.ok(shared.files[0].size > 10000, 'the picture, not an empty file');

    await tapButton(page, 'CopyText');
    const copied = await page.evaluate(async () => {
      for (let attempt = 0; attempt < 50; ++attempt) {
        const [item] = await navigator.clipboard.read();
        if (item && item.types.includes('image/png')) {
          const text = item.types.includes('text/plain')
            ? await (await item.getType('text/plain')).text() : null;
          return { types: [...item.types], text };
        }
        await new Promise((resolve) => setTimeout(resolve, 200));
      }
      return { types: [] };
    });
    assert.deepEqual(copied.types.sort(), ['image/png', 'text/plain']);
    assert.equal(copied.text, shared.text);

    const downloaded = page.waitForEvent('download', { timeout: 10000 });
    await tapButton(page, 'SaveImage');
    const download = await downloaded;
    assert.match(download.suggestedFilename(), /^Zentarow-\d{8}-\d{6}\.jpg$/);
    await waitFrames(page, 10);
    await shot(page, 'share-saved.png');
  } finally {
    await run.close();
  }
});

test('a browser without the share sheet or the clipboard shows only what it can do', async () => {
  const run = await launch();
  try {
    const page = run.context.pages()[0] || (await run.context.newPage());
    watch(page);
    await page.addInitScript(() => {
      delete Navigator.prototype.share;
      delete Navigator.prototype.canShare;
      Object.defineProperty(Navigator.prototype, 'clipboard', { configurable: true, get: () => undefined });
    });
    await playToGameOver(page);
    await tapButton(page, 'Share');
    await page.waitForFunction(() => window.zentarow.probe().buttons.some((b) => b.name === 'SaveImage'),
      null, { timeout: 20000 });
    const names = (await probe(page)).buttons.map((b) => b.name);
    assert.ok(!names.includes('Open') && !names.includes('CopyText'), names.join(', '));
  } finally {
    await run.close();
  }
});

test('lines break at spaces, and between characters only where a language has no spaces', async () => {
  const run = await launch();
  try {
    const page = run.context.pages()[0] || (await run.context.newPage());
    watch(page);
    await open(page, server.url);
    // Each character one unit wide: the box is `width` characters.
    const cases = [
      { text: 'Clasificación', width: 8, lines: ['Clasificación'] }, // too long: kept whole
      { text: 'Достижения', width: 6, lines: ['Достижения'] },
      { text: 'Copy text now', width: 9, lines: ['Copy text', 'now'] },
      { text: 'Watch a video\nto earn more coins!', width: 14,
        lines: ['Watch a video', 'to earn more', 'coins!'] },
      { text: 'Ein Wort Bestenliste', width: 10, lines: ['Ein Wort', 'Bestenliste'] },
      { text: '新しいバージョン', width: 5, lines: ['新しいバー', 'ジョン'] },
      { text: '已更新到新版本', width: 4, lines: ['已更新到', '新版本'] },
      { text: 'レベル 10 クリア', width: 6, lines: ['レベル 10', 'クリア'] },
      { text: '새 버전으로 업데이트', width: 7, lines: ['새 버전으로', '업데이트'] }, // Korean spaces words
      { text: 'fits', width: 0, lines: ['fits'] }, // no box: no breaking
    ];
    for (const c of cases) {
      const lines = await page.evaluate(([t, w]) =>
        Module.ztBreakLines(t, w, (s) => Array.from(s).length), [c.text, c.width]);
      assert.deepEqual(lines, c.lines, c.text);
    }
  } finally {
    await run.close();
  }
});

// A word too long for its button is drawn smaller, whole (the label's best fit): screenshots of
// the menu's small buttons, "Clasificación" and "Достижения", to look at.
test('the menu\'s small buttons in Spanish and Russian', async () => {
  for (const language of ['es', 'ru']) {
    const run = await launch();
    try {
      const page = run.context.pages()[0] || (await run.context.newPage());
      watch(page);
      await open(page, server.url + '?language=' + language);
      await waitFrames(page, 30);
      await shot(page, `menu-small-buttons-${language}.png`);
    } finally {
      await run.close();
    }
  }
});

test('a phone held sideways gets the board beside the interface', async () => {
  const run = await launch();
  try {
    const page = run.context.pages()[0] || (await run.context.newPage());
    watch(page);
    await page.setViewportSize({ width: 844, height: 390 });
    await open(page, server.url + '?mode=moves-easy&seed=1');
    await waitFrames(page, 30);
    await shot(page, 'landscape.png');
    const { cells } = await probe(page);
    const dpr = await page.evaluate(() => window.devicePixelRatio);
    const at = (row, col) => cells.find((c) => c.row === row && c.col === col);
    const pitch = (at(1, 2).x - at(1, 1).x) / dpr;
    const boardWidth = (at(1, 6).x - at(1, 1).x) / dpr + pitch;
    const boardHeight = (at(6, 1).y - at(1, 1).y) / dpr + pitch;
    // The board takes most of the short side, and leaves the long side's rest to the interface.
    assert.ok(boardHeight > 390 * 0.6, `the board is ${boardHeight} px of 390 high`);
    const middle = (at(1, 1).x + at(1, 6).x) / 2 / dpr;
    assert.ok(middle < 844 / 2 && boardWidth < 844 * 0.6,
      `the board stands to one side (its middle at ${middle} px, ${boardWidth} px wide)`);
    assert.ok(pitch > 50, `cells ${pitch} px apart`);
  } finally {
    await run.close();
  }
});

test('the console has no errors', () => {
  assert.deepEqual(problems, []);
});
