// What the browser tests do to play: open the page and wait for its frames, find a path on the
// board the probe reports, trace it with a finger through the DevTools protocol, tap a button by
// name, and keep the page's errors.
import { waitFrames, phone } from './browser.mjs';

export async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.zentarow && window.zentarow.frames.count > 0, null,
    { timeout: 30000 });
  await waitFrames(page, 10);
}

export const probe = (page) => page.evaluate(() => window.zentarow.probe());

// Three or more touching cells of one kind (sideways or diagonally), found on the board.
export function findPath(cells) {
  const at = (r, c) => cells.find((cell) => cell.row === r && cell.col === c);
  for (const start of cells) {
    const walk = (pathSoFar) => {
      if (pathSoFar.length === 3) return pathSoFar;
      const last = pathSoFar[pathSoFar.length - 1];
      for (let dr = -1; dr <= 1; ++dr) {
        for (let dc = -1; dc <= 1; ++dc) {
          const next = at(last.row + dr, last.col + dc);
          if (next && next.type === start.type && !pathSoFar.includes(next)) {
            const found = walk([...pathSoFar, next]);
            if (found) return found;
          }
        }
      }
      return null;
    };
    const found = walk([start]);
    if (found) return found;
  }
  return null;
}

export async function traceWithFinger(cells, page) {
  const cdp = await page.context().newCDPSession(page);
  const point = (cell) => [{ x: cell.x / phone.deviceScaleFactor, y: cell.y / phone.deviceScaleFactor }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(cells[0]) });
  await waitFrames(page, 2);
  for (const cell of cells.slice(1)) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(cell) });
    await waitFrames(page, 2);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Traces a path and waits until the score has grown and the board has settled again.
export async function playMove(page) {
  const before = await probe(page);
  const cells = findPath(before.cells);
  if (!cells) throw new Error('the board has no path of three');
  await traceWithFinger(cells, page);
  await page.waitForFunction((s) => window.zentarow.probe().score > s, before.score,
    { timeout: 15000 });
  await waitFrames(page, 40);
}

// A tap of the finger on a point of the canvas (its pixels).
export async function tap(page, x, y) {
  const cdp = await page.context().newCDPSession(page);
  const at = [{ x: x / phone.deviceScaleFactor, y: y / phone.deviceScaleFactor }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at });
  await waitFrames(page, 2);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Taps the button of that name (the probe's list of what a tap reaches, topmost first) once it
// is on screen and has come to rest: a screen that slides in moves its buttons for a few frames.
export async function tapButton(page, name) {
  const find = async () => (await probe(page)).buttons.find((b) => b.name === name);
  await page.waitForFunction((n) => window.zentarow.probe().buttons.some((b) => b.name === n),
    name, { timeout: 20000, polling: 100 }).catch(async (e) => {
    const shown = (await probe(page)).buttons.map((b) => b.name).join(', ');
    throw new Error('no button ' + name + ' among: ' + shown + ' (' + e.message + ')');
  });
  let button = await find();
  for (let tries = 0; tries < 60; ++tries) {
    await waitFrames(page, 3);
    const now = await find();
    if (now && now.x === button.x && now.y === button.y) break;
    button = now ?? button;
  }
  await tap(page, button.x, button.y);
  await waitFrames(page, 10);
}

// The page's errors go to problems (and every console line to lines, when given). A page served
// by a plain file server asks its /v1/health once and is answered 404, which the browser reports
// as a failed load: that one is expected. On the games server's pages (server) every answer that
// is not 2xx is reported so too, and the game logs what it makes of each, so only the page's own
// errors count there.
export function watch(page, problems, { server = false, lines = null } = {}) {
  page.on('console', (m) => {
    lines?.push(m.text());
    if (m.type() !== 'error') return;
    const failedLoad = /^Failed to load resource/.test(m.text());
    if (failedLoad && (server || /\/v1\/health$/.test(m.location().url))) return;
    problems.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(e.message));
}
