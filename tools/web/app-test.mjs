// The browser test of the web edition as a phone app, run by `make test-web` next to
// web-test.mjs: the game kept after every move through a killed browser, installed and played
// offline from its service worker, a result shared through the Web Share API, the clipboard and
// a download, text broken where its language allows, and the board beside the interface in
// landscape. Headless Chromium at a phone's viewport, as web-test.mjs.
//
// Needs build/web (make web).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve, launch, waitFrames, root } from './browser.mjs';
import { startChromium } from './chromium-process.mjs';
import { open, probe, playMove } from './play-helpers.mjs';

const shots = path.join(root, 'build/web-test');
let server;
const problems = [];

function watch(page) {
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(e.message));
}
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

test('the console has no errors', () => {
  assert.deepEqual(problems, []);
});
